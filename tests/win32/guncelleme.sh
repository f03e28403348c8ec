#!/usr/bin/env bash
# The update under Wine, with the prefix's WinHTTP and CNG: a copy of the test build updates
# itself from a local HTTP server (a port the system picks) to the 1.2.0 build, renaming itself
# aside while it runs; an update signed with another key is refused and changes nothing;
# --geri-al puts the previous program back.
# Arguments: the test build, the same of version 1.2.0, the source folder. Needs WINEPREFIX.
set -uo pipefail
old=$1 new=$2 source_dir=$3
work=$(mktemp -d /tmp/korvel-guncelleme.XXXXXX)
server=""
cleanup() {
    [ -n "$server" ] && kill "$server" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "guncelleme: $*"; exit 1; }

site=$work/site
mkdir -p "$site/masaustu/guncelleme" "$site/yeni" "$work/kur"
"$source_dir/tools/imzala" anahtar-yap "$work/ozel.pem" || fail "no key"
"$source_dir/tools/imzala" anahtar-yap "$work/baska.pem" || fail "no key"
export KORVEL_GUNCELLEME_ANAHTARI
KORVEL_GUNCELLEME_ANAHTARI=$("$source_dir/tools/imzala" anahtar "$work/ozel.pem")
cp "$new" "$site/yeni/KORVEL.exe"
node "$source_dir/tests/e2e/guncelleme/sunucu.mjs" "$site" "$work/port" &
server=$!
for _ in $(seq 50); do [ -s "$work/port" ] && break; sleep 0.2; done
[ -s "$work/port" ] || fail "the update server did not start"
export KORVEL_GUNCELLEME_KAYNAGI=http://127.0.0.1:$(cat "$work/port")/
printf '{"surum":"1.2.0","adres":"%syeni/KORVEL.exe","sha256":"%s","boyut":%s,"enDusukSurum":"1.0.0","sonGecerlilik":"%s","notlar":""}' \
    "$KORVEL_GUNCELLEME_KAYNAGI" "$(sha256sum "$new" | cut -d' ' -f1)" "$(stat -c %s "$new")" \
    "$(date -u -d '+1 day' +%Y-%m-%dT%H:%M:%SZ)" >"$site/masaustu/guncelleme/korvel.json"
program=$work/kur/KORVEL.exe
cp "$old" "$program"

# run ARGUMENT: the program's exit status and its line, as "status:line"
run() {
    local out status
    out=$(timeout 60 wine "$program" "$1" 2>/dev/null)
    status=$?
    echo "$status:$(printf '%s' "$out" | tr -d '\r')"
}
manifest=$site/masaustu/guncelleme/korvel.json

"$source_dir/tools/imzala" imzala "$work/baska.pem" "$manifest" || fail "not signed"
answer=$(run --guncelle)
[ "$answer" = "2:Güncelleme reddedildi: güncelleme bildiriminin imzası geçersiz: bu programın taşıdığı anahtarlarla atılmamış ya da bildirim imzalandıktan sonra değişmiş" ] ||
    fail "another key: $answer"
cmp -s "$old" "$program" || fail "another key: the program was changed"
[ "$(ls "$work/kur")" = KORVEL.exe ] || fail "another key: left $(ls "$work/kur")"

"$source_dir/tools/imzala" imzala "$work/ozel.pem" "$manifest" || fail "not signed"
answer=$(run --guncelle)
[ "$answer" = "0:Yeni sürüm 1.2.0 yüklendi — programı yeniden açınca geçerli olur" ] ||
    fail "update: $answer"
cmp -s "$new" "$program" || fail "update: the new program is not in place"
cmp -s "$old" "$program.onceki" || fail "update: the old program was not kept"
[ "$(run --surum)" = "0:1.2.0" ] || fail "update: the new program does not report its version"

answer=$(run --geri-al)
[ "$answer" = "0:Önceki sürüm geri alındı — programı yeniden açınca geçerli olur" ] ||
    fail "geri al: $answer"
cmp -s "$old" "$program" || fail "geri al: the old program is not back"
[ "$(run --surum)" = "0:1.1.0" ] || fail "geri al: the old program does not report its version"
echo "guncelleme: ok"
