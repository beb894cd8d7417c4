import { useFirstPaintMark } from './firstPaint';

export function App() {
  useFirstPaintMark();
  return (
    <main>
      <h1>LoginPage</h1>
    </main>
  );
}
