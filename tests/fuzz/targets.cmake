# Every fuzz target: huantu_add_fuzz_target(<name> <sources relative to tests/fuzz>...).
# Each links the instrumented core; a seed corpus in corpus_<suffix>/ (the name
# without its "fuzz_" prefix) is used when present.
huantu_add_fuzz_target(fuzz_requirements fuzz_requirements.cpp)
huantu_add_fuzz_target(fuzz_save_loader fuzz_save_loader.cpp)
huantu_add_fuzz_target(fuzz_bundle_loader fuzz_bundle_loader.cpp)
