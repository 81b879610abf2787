#pragma once
// The PIS/COFINS adjustments (M220/M620) of returned sales that an import writes for its incoming
// lines, from the run to the stored tables. The incoming line writer appends each adjustment under
// its entry's provisional key with a local number (BDCHAVE220) and one link naming that number; at
// the confirmation the links follow their entries' server keys, then each adjustment takes its own
// server key (the entries manager's re-keying step) and the review writes the adjustments and then
// the links (which name them) right after the entries. The adjustments and links of an entry the
// review leaves staged stay staged with it; those of an entry cancelled during the run go.

namespace escrita {

class TComponent;
class TLancamentoEntradaMGR;
class TImportacaoMovProEnt;
class TOKA_EMP_TAJUAPUPCM220620MGR;
class TTOL_OKA_EMP_TAJUENTAPUPCM220620MGR;

struct TAjustesM220620Importacao {
  TOKA_EMP_TAJUAPUPCM220620MGR* Ajustes = nullptr;       // owned by the owner given to Cria
  TTOL_OKA_EMP_TAJUENTAPUPCM220620MGR* Vinculos = nullptr;

  // Makes both managers in import mode, owned by prDono (not a manager: they would become its
  // children and be written with its rows), and hands them to the entries manager (its
  // inconsistency and re-keying steps), to the incoming line writer (may be null) and to the entries'
  // on-line list, adjustments first: the review writes them after the entries it writes.
  void Cria(TComponent* prDono, TLancamentoEntradaMGR* prEntradas, TImportacaoMovProEnt* prEscritor);

  // The step after the entries' server keys and before the adjustments' own (the review's
  // GetAposChaveServidor): each link takes the new key of its entry; the link and adjustment of an
  // entry that is not written (inconsistent, or without a new key) are marked inconsistent, those of
  // an entry cancelled since its lines were written are removed. Nothing happens without rows.
  // Entries staged in their import session: ConfirmaNaSessao instead.
  void Confirma(TLancamentoEntradaMGR* prEntradas);

private:
  // The confirmation over entries staged in their import session (keyed and copied by the session's
  // commit, after this step): each link whose entry the session holds consistent and not cancelled
  // gets its adjustment's server key, the adjustments are stored at once and the links go to the
  // session under their entry's staged key, so that the commit copies them under its final key. The
  // adjustments and links of any other entry go, as a cancelled entry's do in memory.
  void ConfirmaNaSessao(TLancamentoEntradaMGR* prEntradas);
};

}  // namespace escrita
