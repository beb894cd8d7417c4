import { act, render } from '@testing-library/react';
import { expect, test } from 'vitest';
import { OverCardContext, createOverCard, useIsOverCard } from './overCard';

test('a change of the card under the drag redraws the card that gains the mark and the one that loses it', () => {
  const overCard = createOverCard();
  const renders = new Map<string, number>();
  function Card({ id }: { id: string }) {
    const over = useIsOverCard(id);
    renders.set(id, (renders.get(id) ?? 0) + 1);
    return <div data-testid={id} data-over={over || undefined} />;
  }
  const ids = ['a', 'b', 'c', 'd'];
  const { getByTestId } = render(
    <OverCardContext.Provider value={overCard}>
      {ids.map((id) => (
        <Card key={id} id={id} />
      ))}
    </OverCardContext.Provider>,
  );
  const counts = () => ids.map((id) => renders.get(id));
  const marked = () => ids.filter((id) => getByTestId(id).dataset.over);
  expect(counts()).toEqual([1, 1, 1, 1]);

  act(() => overCard.set('b'));
  expect(marked()).toEqual(['b']);
  expect(counts()).toEqual([1, 2, 1, 1]);
  act(() => overCard.set('b'));
  expect(counts()).toEqual([1, 2, 1, 1]);
  act(() => overCard.set('d'));
  expect(marked()).toEqual(['d']);
  expect(counts()).toEqual([1, 3, 1, 2]);
  act(() => overCard.set(null));
  expect(marked()).toEqual([]);
  expect(counts()).toEqual([1, 3, 1, 3]);
});

test('a card outside a dashboard is never marked', () => {
  function Card() {
    return <div data-testid="x" data-over={useIsOverCard('x') || undefined} />;
  }
  const { getByTestId } = render(<Card />);
  expect(getByTestId('x').dataset.over).toBeUndefined();
});
