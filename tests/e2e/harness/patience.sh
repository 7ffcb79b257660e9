# shellcheck shell=bash
# How long any one wait of the end-to-end tests may last, in seconds: long enough for a
# machine loaded by other tests running beside it, so that only something that never comes
# ends a test. TOVIK_PATIENCE sets another bound.
# shellcheck disable=SC2034  # read by the scripts that source this
tovik_patience=${TOVIK_PATIENCE:-120}
