import { useState } from 'react';
import { uploadFile } from '../../chat/uploadFile';
import { toast } from '../../shell/feedback/useToastStore';
import { useT } from '../../shell/i18n/useT';
import { Button } from '../../shell/ui/Button';
import { Modal } from '../../shell/ui/Modal';
import { BoardFormFields } from './BoardFormFields';
import { boardService, type BoardPostData } from './boardService';
import { buildContent, emptyFields, fieldsOf, type EditorFields } from './editorContent';
import { BOARD_POST_TYPES, STICKY_COLORS, type BoardPost, type BoardPostType } from './types';
import { useBoardStore } from './useBoardStore';
import { pollOptions, totalVotes } from './content';
import './boards.css';

export interface BoardPostEditorProps {
  open: boolean;
  onClose: () => void;
  serverId: string;
  channelId: string;
  editPost: BoardPost | null;
}

async function uploadAll(serverId: string, files: readonly File[]): Promise<string[]> {
  const urls: string[] = [];
  for (const file of files) {
    const answer = await uploadFile(file, undefined, serverId);
    if (answer.url) urls.push(answer.url);
  }
  return urls;
}

/** Creates a board's post by kind, or edits the first one in place (its kind stays). */
export function BoardPostEditor({
  open,
  onClose,
  serverId,
  channelId,
  editPost,
}: BoardPostEditorProps) {
  const t = useT();
  const [fields, setFields] = useState<EditorFields | null>(() =>
    editPost ? fieldsOf(editPost, STICKY_COLORS[0]) : null,
  );
  // The type grid or the form; the fields stay while the grid shows, for the way back.
  const [step, setStep] = useState<'type' | 'form'>(editPost ? 'form' : 'type');
  const [busy, setBusy] = useState(false);
  const kind = fields && BOARD_POST_TYPES.find((k) => k.type === fields.type);
  // Votes name options by place: a poll with votes keeps every option it had.
  const [keptOptions] = useState(() =>
    editPost?.type === 'POLL' && totalVotes(editPost) > 0
      ? (pollOptions(editPost.content)?.length ?? 0)
      : 0,
  );

  // The same type again goes back to what was typed for it. An edited post keeps its type: the
  // update carries none, so other content would be stored under the old one.
  const choose = (type: BoardPostType) => {
    if (fields?.type !== type) setFields(emptyFields(type, STICKY_COLORS[0]));
    setStep('form');
  };

  const submit = async () => {
    if (!fields) return;
    const built = buildContent(fields, keptOptions);
    if ('refusal' in built) {
      toast.error(built.refusal);
      return;
    }
    setBusy(true);
    try {
      let content = built.content;
      if (fields.type === 'IMAGE') {
        const urls = [...fields.keptImages, ...(await uploadAll(serverId, fields.files))];
        if (urls.length === 0) {
          toast.error('Fotoğraf yüklenemedi');
          return;
        }
        content = JSON.stringify(urls);
      }
      const data: BoardPostData = {};
      if (fields.title.trim()) data.title = fields.title.trim();
      if (content) data.content = content;
      if (fields.type === 'STICKY') data.color = fields.color;
      const store = useBoardStore.getState();
      if (editPost) {
        const post = await boardService.updatePost(serverId, channelId, editPost.id, data);
        store.updatePost(channelId, editPost.id, post);
        toast.success(t('board.postUpdated', 'Post güncellendi'));
      } else {
        const post = await boardService.createPost(serverId, channelId, {
          type: fields.type,
          ...data,
        });
        store.addPost(channelId, post);
        toast.success(t('board.postCreated', 'Post oluşturuldu'));
      }
      onClose();
    } catch {
      toast.error(t('common.error'));
    } finally {
      setBusy(false);
    }
  };

  const title = editPost
    ? t('board.editPost', 'İçeriği Düzenle')
    : fields && step === 'form'
      ? kind?.label
      : t('board.newPost', 'Yeni Post');
  return (
    <Modal open={open} onClose={onClose} title={title}>
      {!fields || step === 'type' ? (
        <div className="board-editor__types">
          {BOARD_POST_TYPES.map((k) => (
            <button
              key={k.type}
              type="button"
              className="board-editor__type"
              disabled={!!editPost && editPost.type !== k.type}
              onClick={() => choose(k.type)}
            >
              <span className="board-editor__type-icon">{k.icon}</span>
              <strong>{k.label}</strong>
              <span>{k.description}</span>
            </button>
          ))}
        </div>
      ) : (
        <form
          className="board-editor__form"
          onSubmit={(e) => {
            e.preventDefault();
            void submit();
          }}
        >
          <BoardFormFields fields={fields} onChange={setFields} lockedOptions={keptOptions} />
          <div className="board-editor__actions">
            <Button variant="ghost" onClick={() => setStep('type')}>
              {t('common.back', 'Back')}
            </Button>
            <Button type="submit" loading={busy}>
              {editPost ? t('board.save', 'Kaydet') : t('board.create', 'Oluştur')}
            </Button>
          </div>
        </form>
      )}
    </Modal>
  );
}
