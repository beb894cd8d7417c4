export function VoiceMergeVoteBanner() {
  return null;
}
