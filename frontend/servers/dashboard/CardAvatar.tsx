import type { CardPerson } from './cardPeople';

/** A small round avatar, or the name's first letter. */
export function CardAvatar({ person, ring = false }: { person: CardPerson; ring?: boolean }) {
  return (
    <span className="card-avatar" data-speaking={ring || undefined} title={person.name}>
      {person.avatarUrl ? (
        <img src={person.avatarUrl} alt="" />
      ) : (
        person.name.charAt(0).toUpperCase()
      )}
    </span>
  );
}
