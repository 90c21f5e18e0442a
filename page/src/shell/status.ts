// The one line of text the user reads after every action.

export function setStatus(status: HTMLElement, text: string): void {
  status.textContent = text;
}

/** The text to show for a failure: an error's message, or the value itself (the host's error text). */
export function errorText(failure: unknown): string {
  return failure instanceof Error ? failure.message : String(failure);
}
