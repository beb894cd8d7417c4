export interface DisplayNameProps {
  name: string;
  className?: string;
}

export function DisplayName({ name, className }: DisplayNameProps) {
  return <span className={className}>{name}</span>;
}
