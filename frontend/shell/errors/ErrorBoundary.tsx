import { Component, type ReactNode } from 'react';

export interface ErrorBoundaryProps {
  /** What shows in place of the children after a render error; `retry` renders them anew. */
  fallback: (retry: () => void) => ReactNode;
  /** A change of this value (a new route, say) renders the children anew after an error. */
  resetKey?: unknown;
  children: ReactNode;
}

interface ErrorBoundaryState {
  failed: boolean;
  failedAt: unknown;
}

/**
 * Keeps a render error inside the part of the window it happened in. The error itself is never
 * shown or kept: its text may carry anything, a token included.
 */
export class ErrorBoundary extends Component<ErrorBoundaryProps, ErrorBoundaryState> {
  override state: ErrorBoundaryState = { failed: false, failedAt: undefined };

  static getDerivedStateFromError(): Partial<ErrorBoundaryState> {
    return { failed: true };
  }

  static getDerivedStateFromProps(
    props: ErrorBoundaryProps,
    state: ErrorBoundaryState,
  ): Partial<ErrorBoundaryState> | null {
    if (!state.failed) return { failedAt: props.resetKey };
    if (props.resetKey !== state.failedAt) return { failed: false, failedAt: props.resetKey };
    return null;
  }

  retry = () => this.setState({ failed: false });

  override render() {
    return this.state.failed ? this.props.fallback(this.retry) : this.props.children;
  }
}
