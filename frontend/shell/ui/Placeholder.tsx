/** Stands in at a mount point until the screen it names is built. */
export function Placeholder({ name }: { name: string }) {
  return (
    <section className="placeholder" aria-label={name} data-placeholder={name}>
      <h2 className="placeholder__name">{name}</h2>
    </section>
  );
}
