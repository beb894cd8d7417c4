import { render } from '@testing-library/react';
import type { ReactElement } from 'react';
import { createMemoryRouter, RouterProvider, type RouteObject } from 'react-router-dom';

/** Renders routes in a memory router; the router is returned to inspect and drive history. */
export function renderRoutes(
  routes: RouteObject[],
  initialEntries: Array<string | { pathname: string; state?: unknown }> = ['/'],
) {
  const router = createMemoryRouter(routes, {
    initialEntries,
    initialIndex: initialEntries.length - 1,
  });
  const result = render(<RouterProvider router={router} />);
  return { ...result, router };
}

/** Renders one element at a path inside a memory router. */
export function renderAt(element: ReactElement, path = '/') {
  return renderRoutes([{ path: '*', element }], [path]);
}
