#!/usr/bin/env node
// Merges content/source into content/game_content.json.
//
//   content/source/<table>.json          the whole table
//   content/source/<table>/<name>.json   list tables: files concatenated in name order;
//                                        map tables: a list file becomes entry <name>,
//                                        an object file is merged key by key.
//
// Usage: node build_content_bundle.js [--out FILE]
'use strict';
const fs = require('fs');
const path = require('path');

// Bundle keys in the order the game documents them; anything else is a typo.
const LIST_TABLES = new Set([
  'tier_names', 'stat_keys', 'att_keys', 'ranks', 'month_names', 'events',
  'prison_events', 'wartime_events', 'city_stat_keys', 'governance_cards',
  'trade_cards', 'home_actions', 'field_actions', 'rumor_cards', 'visitors',
  'court_cases', 'chain_cases',
]);
const TABLE_ORDER = [
  'tier_names', 'stat_labels', 'stat_keys', 'att_labels', 'att_keys', 'ranks',
  'month_names', 'characters', 'traits', 'endings', 'bad_endings', 'events',
  'branch_events', 'rush_event', 'prison_events', 'wartime_events',
  'city_stat_keys', 'city_stat_labels', 'city_stat_icons', 'city_stat_init',
  'city_by_act', 'transfer_city_by_act_and_juris', 'governance_cards',
  'trade_cards', 'act_config', 'act_transitions', 'special_event_schedule',
  'home_actions', 'field_actions', 'rumor_cards', 'visitors', 'court_cases',
  'chain_cases', 'item_defs', 'dynamic_events',
];

const root = path.resolve(__dirname, '..', '..');
const sourceDir = path.join(root, 'content', 'source');
let outFile = path.join(root, 'content', 'game_content.json');
const outAt = process.argv.indexOf('--out');
if (outAt > 0 && process.argv[outAt + 1]) outFile = path.resolve(process.argv[outAt + 1]);

let failed = false;
function fail(msg) { console.error('build_content_bundle: ' + msg); failed = true; }

function readJson(file) {
  try {
    return JSON.parse(fs.readFileSync(file, 'utf8'));
  } catch (e) {
    fail(`${path.relative(root, file)}: ${e.message}`);
    return undefined;
  }
}

function isObject(v) { return v !== null && typeof v === 'object' && !Array.isArray(v); }

function mergeInto(target, value, file) {
  for (const [k, v] of Object.entries(value)) {
    if (Object.prototype.hasOwnProperty.call(target, k)) fail(`${file}: key "${k}" defined twice`);
    target[k] = v;
  }
}

const tables = {};
const entries = fs.readdirSync(sourceDir, { withFileTypes: true })
  .filter((e) => !e.name.startsWith('.'))
  .sort((a, b) => (a.name < b.name ? -1 : a.name > b.name ? 1 : 0));

for (const entry of entries) {
  const full = path.join(sourceDir, entry.name);
  if (entry.isFile() && entry.name.endsWith('.json')) {
    const key = entry.name.slice(0, -5);
    if (!TABLE_ORDER.includes(key)) { fail(`unknown table "${key}"`); continue; }
    if (key in tables) { fail(`table "${key}" given both as a file and a folder`); continue; }
    const value = readJson(full);
    if (value !== undefined) tables[key] = value;
  } else if (entry.isDirectory()) {
    const key = entry.name;
    if (!TABLE_ORDER.includes(key)) { fail(`unknown table folder "${key}"`); continue; }
    if (key in tables) { fail(`table "${key}" given both as a file and a folder`); continue; }
    const isList = LIST_TABLES.has(key);
    const acc = isList ? [] : {};
    const files = fs.readdirSync(full).filter((n) => n.endsWith('.json') && !n.startsWith('.')).sort();
    for (const name of files) {
      const rel = `${key}/${name}`;
      const value = readJson(path.join(full, name));
      if (value === undefined) continue;
      if (isList) {
        if (!Array.isArray(value)) { fail(`${rel}: a list table's file must hold a list`); continue; }
        acc.push(...value);
      } else if (Array.isArray(value)) {
        const sub = name.slice(0, -5);
        if (sub in acc) fail(`${rel}: entry "${sub}" defined twice`);
        acc[sub] = value;
      } else if (isObject(value)) {
        mergeInto(acc, value, rel);
      } else {
        fail(`${rel}: expected a list or an object`);
      }
    }
    tables[key] = acc;
  }
}

if (failed) process.exit(1);

const bundle = {};
for (const key of TABLE_ORDER) if (key in tables) bundle[key] = tables[key];
fs.writeFileSync(outFile, JSON.stringify(bundle, null, 1) + '\n');
console.log(`build_content_bundle: wrote ${path.relative(root, outFile) || outFile} (${Object.keys(bundle).length} tables)`);
