#!/usr/bin/env bash
# The announced interstitial under the house ads' frequency cap, headless: after 60 key
# presses an answer check announces an ad (InterstitialInWay), «متابعة» shows one; from then
# on, for the cap (30 s here, from the data folder's ads.json), no interstitial is ready, so
# no check announces one; once the cap is over the next check does again.
# Usage: ads_frequency_cap.sh BUILD_DIR
set -uo pipefail
source "$(dirname "$0")/game_common.bash"

grids_and_progress "{\"level\":[$ring]}" '{"CharactersSaved":["0ت0000000"],"Points":[0]}'
printf '{"FrequencyCapSeconds":30}' >"$data/ads.json"

# A wrong try at كتب: its two empty slots, two key presses, one answer check.
wrong='swipe 0 1
type بب'
tries=""
for _ in $(seq 29); do tries+="$wrong"$'\n'; done

run cap 3 "$enter
until-shown AdsButton 10
${tries}dump
$wrong
dump
click InstintiateCareaux.ContinueAfterAds
frames 2
dump
click HouseAd.Close
frames 2
$wrong
$wrong
dump
wait 20
$wrong
dump
wait 12
$wrong
dump"
dumps cap 6

# 58 presses: no announcement yet.
has cap 1 '"clicks_left":2'
lacks cap 1 '"InterstitialInWay"'
# The 60th press's check announces the ad, and «متابعة» shows the first of the show order.
has cap 2 '"clicks_left":0'
has cap 2 '"InterstitialInWay"'
has cap 2 '"interstitial":true'
has cap 3 '"showing":"rewarded3"'
has cap 3 '"HouseAdCard"'
# Within the cap: the interstitial was withdrawn and nothing is announced, check after check.
has cap 4 '"showing":null'
has cap 4 '"interstitial":false'
lacks cap 4 '"InterstitialInWay"'
has cap 5 '"interstitial":false'
lacks cap 5 '"InterstitialInWay"'
# After the cap an interstitial is ready again and the next check announces it.
has cap 6 '"interstitial":true'
has cap 6 '"InterstitialInWay"'
grep -qF "Inter Failed" "$work/cap.err" || fail "the withdrawn interstitial was not logged"
echo "e2e ads_frequency_cap: ok"
