// Test and bench support: a server of many channels of every kind in several categories, some
// at fixed cells, with one post of each kind on its boards.
import { addPost } from './boards.mjs';
import { channelRecord, newId, newInviteCode, seedServer, serverState } from './servers.mjs';

const KINDS = ['TEXT', 'ANNOUNCEMENT', 'VOICE', 'VIDEO', 'BOARD'];
const POSTS = [
  { type: 'TEXT', title: 'Hoş geldiniz', content: 'Kuralları okuyun.' },
  { type: 'POLL', title: 'Hangi gün?', content: JSON.stringify(['Cuma', 'Cumartesi', 'Pazar']) },
  { type: 'IMAGE', title: 'Galeri', content: JSON.stringify(['/uploads/seed-1.png', '/uploads/seed-2.png']) },
  { type: 'STICKY', title: 'Not', content: 'Saat 21:00 toplanıyoruz.', color: '#34D399' },
  {
    type: 'CHECKLIST',
    title: 'Hazırlık',
    content: JSON.stringify([
      { text: 'Kulaklık', checked: false },
      { text: 'Mikrofon', checked: false },
      { text: 'Strateji', checked: false },
    ]),
  },
  { type: 'LINK', title: 'Rehber', content: 'https://example.com/guide' },
];

export function seedDashboard(state, { owner, members, channels, categories, name }) {
  const area = serverState(state);
  const serverId = newId('s');
  const categoryList = Array.from({ length: categories }, (_, i) => ({
    id: newId('cat'),
    name: `Kategori ${i + 1}`,
    color: i % 2 === 0 ? '#6c5ce7' : null,
    position: i,
  }));
  const channelList = [];
  let boards = 0;
  for (let i = 0; i < channels; i += 1) {
    const type = KINDS[i % KINDS.length];
    // Channel i goes to no category when i % (M + 1) is 0, else to category i % (M + 1) - 1.
    const slot = i % (categories + 1);
    const categoryId = slot === 0 ? null : categoryList[slot - 1].id;
    // Every seventh card has a stored cell; the automatic cards flow around them.
    const fixed = i % 7 === 6 ? { gridRow: 1 + 2 * Math.floor(i / 7), gridCol: 1 + (i % 3) * 3 } : { gridRow: null, gridCol: null };
    channelList.push(
      channelRecord(serverId, newId('c'), `${type.toLowerCase()}-${i + 1}`, type, i, {
        topic: `Kanal ${i + 1}`,
        categoryId,
        colSpan: null,
        minHeight: null,
        ...fixed,
      }),
    );
    if (type === 'BOARD') boards += 1;
  }
  seedServer(
    area,
    { id: serverId, name, description: null, ownerId: owner.id, inviteCode: newInviteCode(area) },
    { members: [[owner.id], ...members.map((m) => [m.id])], categories: categoryList, channels: channelList },
  );
  let n = 0;
  for (const channel of channelList) {
    if (channel.type !== 'BOARD') continue;
    addPost(state, channel.id, owner, POSTS[n % POSTS.length]);
    n += 1;
  }
  return {
    serverId,
    boards,
    categories: categoryList.map(({ id, name: title }) => ({ id, name: title })),
    channels: channelList.map(({ id, name: title, type, categoryId }) => ({ id, name: title, type, categoryId })),
  };
}
