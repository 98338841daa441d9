# Every command's JSON document read against its schema in schema/: the keys, their types and
# their units as written down, on the sample working files, a downloaded-style history, a plain
# and an optimised wheel, and a digit game.
source "$(dirname "$0")/lib.sh"
qv_init "$1"
here=$(cd "$(dirname "$0")/../.." && pwd)
schemas=$here/schema
cp "$here/demo/LOTTO649.TXT" "$here/demo/DAILY3.TXT" "$QV_WORK/"
cd "$QV_WORK" || exit 1
python3 - "$QV_WORK/history.csv" <<'PY'
import random, sys
random.seed(3)
with open(sys.argv[1], "w") as f:
    f.write("Date,N1,N2,N3,N4,N5,N6\n")
    for i in range(80):
        numbers = sorted(random.sample(range(1, 50), 6))
        f.write(f"2020-{1 + i // 28:02d}-{1 + i % 28:02d}," + ",".join(map(str, numbers)) + "\n")
PY

# valid NAME SCHEMA ARGS...: the command's output is one document its schema accepts.
valid() {
  local name=$1 schema=$2
  shift 2
  "$QV_BIN" "$@" >"$QV_TMP/doc.json" 2>"$QV_TMP/err" </dev/null
  qv_expect "$name validates" python3 - "$schemas/$schema.schema.json" "$QV_TMP/doc.json" <<'PY'
import json, sys
import jsonschema
schema = json.load(open(sys.argv[1]))
jsonschema.Draft202012Validator.check_schema(schema)
errors = list(jsonschema.Draft202012Validator(schema).iter_errors(json.load(open(sys.argv[2]))))
for e in errors[:5]:
    print(list(e.absolute_path), e.message[:300], file=sys.stderr)
sys.exit(1 if errors else 0)
PY
}

valid "analyze" analyze analyze --json LOTTO649.TXT
valid "analyze of a digit game" analyze analyze --json DAILY3.TXT
valid "predict" predict predict --json LOTTO649.TXT
valid "predict of a past drawing" predict predict --json --methods A12,D6 --for 9/27/25 DAILY3.TXT
valid "a plain wheel" wheel wheel --pick 6 --guarantee 4 --json 1-10
valid "a full wheel" wheel wheel --pick 3 --guarantee 3 --json 1-6
valid "an optimised wheel" wheel wheel --pick 6 --guarantee 4 --optimise=1 --threads 1 --json 1-10
"$QV_BIN" wheel --pick 6 --guarantee 4 1-10 >wheel.lot 2>/dev/null
valid "check --all" check check wheel.lot --working LOTTO649.TXT --all --json
valid "check of a typed drawing" check check wheel.lot --draw "1 2 3 4 5 6" --json
valid "backtest" backtest backtest --window 30 --targets 3 --threads 1 --json history.csv
valid "check with prizes" check check wheel.lot --working LOTTO649.TXT --all --cost 2 \
  --prize 3=10,4=100,6=jackpot --json
valid "check --cover with prizes" check check wheel.lot --game 6/49 --cover --cost 2 --prize 3=10,4=100 --json
valid "backtest with prizes" backtest backtest --window 30 --targets 3 --threads 1 --cost 2 \
  --prize 3=10,4=100,6=jackpot --json history.csv
valid "stats" stats stats --json LOTTO649.TXT
valid "stats of a digit game" stats stats --json DAILY3.TXT
qv_done
