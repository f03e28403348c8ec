#!/usr/bin/env bash
# "--guncelle" of a copy of the program against a local HTTP server, in a network namespace of
# its own: a key pair made here with openssl (the test build of the shell takes its public key
# from the environment), manifests signed with tools/imzala, the same build of version 1.2.0 as
# the new executable, and scripts that report another version or none in time. One table: the update that goes through (directly and through a
# redirect of the server's own) and every refusal, each with its exit status and Turkish line;
# a refused update leaves the program, its data and its folder as they were.
set -euo pipefail
if [ -z "${KORVEL_GUNCELLEME_AD_ALANI:-}" ]; then
  exec /usr/bin/unshare --net -- env KORVEL_GUNCELLEME_AD_ALANI=1 /bin/bash "$0" "$@"
fi
source "$(dirname "$0")/lib.sh"
source_dir=${KORVEL_SOURCE:-$(cd "$(dirname "$0")/../.." && pwd)}
/usr/sbin/ip link set lo up
unset DISPLAY  # nothing here needs one

work=$(mktemp -d)
server_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

site=$work/site
mkdir -p "$site/masaustu/guncelleme" "$site/yeni"
"$source_dir/tools/imzala" anahtar-yap "$work/ozel.pem"
"$source_dir/tools/imzala" anahtar-yap "$work/baska.pem"
public_key=$("$source_dir/tools/imzala" anahtar "$work/ozel.pem")

/usr/bin/node "$source_dir/tests/e2e/guncelleme/sunucu.mjs" "$site" "$work/port" &
server_pid=$!
until_ok 10 test -s "$work/port" || fail "the update server did not start"
port=$(cat "$work/port")
base=http://127.0.0.1:$port/

# new_program NAME VERSION [SECONDS]: a stand-in executable in the site that reports VERSION for
# --surum (after SECONDS).
new_program() {
  printf '#!/bin/sh\nsleep %s\n[ "$1" = --surum ] && echo %s\n' "${3:-0}" "$2" >"$site/yeni/$1"
}
cp "$KORVEL_BUILD/tests/e2e/korvel_guncelleme_yeni" "$site/yeni/korvel"
new_program yanlis 1.3.0
new_program yavas 1.2.0 30
size=$(stat -c %s "$site/yeni/korvel")
sum=$(sha256sum "$site/yeni/korvel" | cut -d' ' -f1)
expiry=$(date -u -d '+1 day' +%Y-%m-%dT%H:%M:%SZ)

# manifest KEY=VALUE…: the manifest of the new program, with fields replaced.
manifest() {
  declare -A f=([surum]=1.2.0 [adres]="${base}yeni/korvel" [sha256]=$sum [boyut]=$size
    [enDusukSurum]=1.0.0 [sonGecerlilik]=$expiry [notlar]="Etiket yazdırma hızlandı.")
  local pair
  for pair in "$@"; do f[${pair%%=*}]=${pair#*=}; done
  printf '{"surum":"%s","adres":"%s","sha256":"%s","boyut":%s,"enDusukSurum":"%s","sonGecerlilik":"%s","notlar":"%s"}' \
    "${f[surum]}" "${f[adres]}" "${f[sha256]}" "${f[boyut]}" "${f[enDusukSurum]}" \
    "${f[sonGecerlilik]}" "${f[notlar]}" >"$site/masaustu/guncelleme/korvel.json"
}

sign() {
  "$source_dir/tools/imzala" imzala "$1" "$site/masaustu/guncelleme/korvel.json"
}

refused() { echo "Güncelleme reddedildi: $1"; }
updated="Yeni sürüm 1.2.0 yüklendi — programı yeniden açınca geçerli olur"
bad_signature=$(refused "güncelleme bildiriminin imzası geçersiz: bu programın taşıdığı anahtarlarla atılmamış ya da bildirim imzalandıktan sonra değişmiş")

# a fresh copy of the test build in the folder kur/NAME, with a user of its own; prints the folder
install_copy() {
  local folder=$work/kur/$1
  mkdir -p "$folder"
  cp "${2:-$KORVEL_BUILD/tests/e2e/korvel_guncelleme_deneme}" "$folder/korvel"
  export XDG_DATA_HOME=$work/veri/$1
  echo "$folder"
}

# case NAME STATUS LINE [PROGRAM [SOURCE]]: a fresh copy of PROGRAM (the test build by default)
# and a fresh user run "--guncelle" against SOURCE; the exit status and the line must be these.
# An update leaves the new program in place and the old one beside it as .onceki; anything else
# leaves the folder with the program alone in it, unchanged.
case_() {
  local name=$1 want_status=$2 want_line=$3
  local program=${4:-$KORVEL_BUILD/tests/e2e/korvel_guncelleme_deneme} source=${5:-$base}
  local folder
  folder=$(install_copy "$name" "$program")
  export XDG_DATA_HOME=$work/veri/$name
  [ -z "${highest:-}" ] || { mkdir -p "$XDG_DATA_HOME/KORVEL/Veri"
    printf '{"enYuksekSurum":"%s"}' "$highest" >"$XDG_DATA_HOME/KORVEL/Veri/guncelleme-korvel.json"; }
  local status=0 line
  line=$(KORVEL_GUNCELLEME_KAYNAGI=$source KORVEL_GUNCELLEME_ANAHTARI=$public_key \
    "$folder/korvel" --guncelle 2>"$work/log") || status=$?
  [ "$status" = "$want_status" ] || fail "$name: exit status $status, not $want_status ($line)"
  [ "$line" = "$want_line" ] || fail "$name: '$line', not '$want_line'"
  grep -qF "$want_line" "$work/log" || fail "$name: the log does not give the line"
  if [ "$want_status" = 0 ]; then
    [ "$("$folder/korvel" --surum)" = 1.2.0 ] || fail "$name: the new program is not in place"
    cmp -s "$program" "$folder/korvel.onceki" || fail "$name: the old program was not kept"
    [ "$(ls "$folder")" = "$(printf 'korvel\nkorvel.onceki')" ] || fail "$name: $(ls "$folder")"
    grep -q '"enYuksekSurum":"1.2.0"' "$XDG_DATA_HOME/KORVEL/Veri/guncelleme-korvel.json" ||
      fail "$name: the highest version was not recorded"
  else
    cmp -s "$program" "$folder/korvel" || fail "$name: the program was changed"
    [ "$(ls "$folder")" = korvel ] || fail "$name: left $(ls "$folder")"
  fi
  echo "ok: $name"
}

manifest; sign "$work/ozel.pem"
case_ "güncelleme" 0 "$updated"
# --geri-al puts the previous program back, once.
folder=$work/kur/güncelleme
status=0; line=$("$folder/korvel" --geri-al 2>/dev/null) || status=$?
[ "$status:$line" = "0:Önceki sürüm geri alındı — programı yeniden açınca geçerli olur" ] ||
  fail "geri al: $status $line"
[ "$("$folder/korvel" --surum)" = 1.1.0 ] || fail "geri al: the previous program is not in place"
[ "$(ls "$folder")" = korvel ] || fail "geri al: left $(ls "$folder")"
status=0; line=$("$folder/korvel" --geri-al 2>/dev/null) || status=$?
[ "$status:$line" = "2:Geri alınacak önceki sürüm yok: $folder/korvel.onceki" ] ||
  fail "geri al again: $status $line"
echo "ok: geri al"
highest=1.2.0 case_ "en yüksek kurulmuş sürümün kendisi" 0 "$updated"
highest=1.3.0 case_ "en yüksek kurulmuş sürümden eski" 2 \
  "$(refused "sürüm 1.2.0 bu bilgisayarda kurulmuş en yüksek sürümden (1.3.0) eski")"
case_ "anahtarsız dağıtılan program" 2 "$(refused "bu programda güncelleme imza anahtarı yok")" \
  "$KORVEL_BUILD/korvel"
case_ "yalnızca 127.0.0.1" 2 \
  "Güncelleme yapılamadı: KORVEL_GUNCELLEME_KAYNAGI yalnızca http://127.0.0.1:<port>/ olabilir: http://localhost:$port/" \
  "" "http://localhost:$port/"
cp "$site/masaustu/guncelleme/korvel.json" "$work/imzali.json"
printf ' ' >>"$site/masaustu/guncelleme/korvel.json"
case_ "imzadan sonra değişen bildirim" 2 "$bad_signature"

manifest adres="${base}yonlendir?adres=/yeni/korvel"; sign "$work/ozel.pem"
case_ "sunucunun kendi yönlendirmesi" 0 "$updated"
manifest adres="${base}yonlendir?adres=http://127.0.0.2:$port/yeni/korvel"; sign "$work/ozel.pem"
case_ "başka yere yönlendirme" 2 "$(refused "izin verilmeyen bir adrese yönlendirildi: ${base}yonlendir?adres=http://127.0.0.2:$port/yeni/korvel → http://127.0.0.2:$port/yeni/korvel")"

manifest; rm -f "$site/masaustu/guncelleme/korvel.json.imza"
case_ "imza yok" 2 "$(refused "güncelleme bildiriminin imzası yok")"
sign "$work/baska.pem"
case_ "başka anahtar" 2 "$bad_signature"

manifest surum=1.1.0; sign "$work/ozel.pem"
case_ "aynı sürüm" 1 "Program güncel (sürüm 1.1.0): sürüm 1.1.0 çalışan sürümden (1.1.0) yeni değil"
past=$(date -u -d '-1 minute' +%Y-%m-%dT%H:%M:%SZ)
manifest sonGecerlilik="$past"; sign "$work/ozel.pem"
case_ "süresi dolmuş" 2 "$(refused "güncelleme bildiriminin süresi dolmuş ($past)")"
manifest enDusukSurum=1.1.1; sign "$work/ozel.pem"
case_ "en düşük sürümün altında" 2 \
  "$(refused "çalışan sürüm 1.1.0 bu güncelleme için fazla eski (en düşük 1.1.1)")"
manifest adres=https://korvel.com.tr/yeni/korvel; sign "$work/ozel.pem"
case_ "sunucu dışında indirme adresi" 2 \
  "$(refused "indirme adresi $base altında değil: https://korvel.com.tr/yeni/korvel")"
manifest boyut=$((size - 1)); sign "$work/ozel.pem"
case_ "boyutu fazla" 2 "$(refused "${base}yeni/korvel: yanıt beklenenden büyük")"
manifest boyut=$((size + 1)); sign "$work/ozel.pem"
case_ "boyutu eksik" 2 \
  "$(refused "indirilen programın boyutu farklı: $size bayt, $((size + 1)) bekleniyordu")"
manifest sha256="$(printf '%064d' 0)"; sign "$work/ozel.pem"
case_ "SHA-256 farklı" 2 "$(refused "indirilen programın SHA-256 özeti bildirimdekinden farklı")"
# other_program NAME: the manifest of the site's program NAME, signed.
other_program() {
  manifest adres="${base}yeni/$1" sha256="$(sha256sum "$site/yeni/$1" | cut -d' ' -f1)" \
    boyut="$(stat -c %s "$site/yeni/$1")"
  sign "$work/ozel.pem"
}
other_program yanlis
case_ "başka sürüm bildiren program" 2 \
  "$(refused 'indirilen program sürümünü bildirmedi (1.2.0 beklendi): "1.3.0"')"
other_program yavas
case_ "10 saniyede bitmeyen program" 2 \
  "$(refused "indirilen program sürümünü bildirmedi (1.2.0 beklendi): $work/kur/10 saniyede bitmeyen program/korvel.yeni 10 saniyede bitmedi")"

# An update killed while it runs the downloaded program leaves the program as it was, and the
# next update removes what it left.
folder=$(install_copy kesilen)
export XDG_DATA_HOME=$work/veri/kesilen
KORVEL_GUNCELLEME_KAYNAGI=$base KORVEL_GUNCELLEME_ANAHTARI=$public_key \
  "$folder/korvel" --guncelle >/dev/null 2>&1 &
updater=$!
until_ok 10 /usr/bin/pgrep -f "^/bin/sh $folder/korvel.yeni --surum" >/dev/null ||
  fail "kesilen: the downloaded program was not run"
kill -9 "$updater"
wait "$updater" 2>/dev/null || true
cmp -s "$KORVEL_BUILD/tests/e2e/korvel_guncelleme_deneme" "$folder/korvel" ||
  fail "kesilen: the program was changed"
[ "$("$folder/korvel" --surum)" = 1.1.0 ] || fail "kesilen: the program does not start"
[ -e "$folder/korvel.yeni" ] || fail "kesilen: killed before the download was checked"
manifest; sign "$work/ozel.pem"
status=0; line=$(KORVEL_GUNCELLEME_KAYNAGI=$base KORVEL_GUNCELLEME_ANAHTARI=$public_key \
  "$folder/korvel" --guncelle 2>/dev/null) || status=$?
[ "$status:$line" = "0:$updated" ] || fail "kesilen, then again: $status $line"
[ "$(ls "$folder")" = "$(printf 'korvel\nkorvel.onceki')" ] || fail "kesilen: left $(ls "$folder")"
echo "ok: kesilen güncelleme"
