/** Names the statistics the service could not give; the rest of the dashboard still shows. */
export function DataWarning({ text }: { text: string }) {
  return (
    <p className="stats-warning" role="alert">
      ⚠️ {text}
    </p>
  );
}
