// Types of fixtures.mjs, for the page tests that generate the same documents.

export interface Fixture {
  name: string;
  bytes: number;
}

export const FIXTURES: readonly Fixture[];

export function seededRandom(seed: number): () => number;

export function generateMarkdown(bytes: number, seed?: number): string;
