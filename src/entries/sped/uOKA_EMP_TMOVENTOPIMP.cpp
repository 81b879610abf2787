#include "entries/sped/uOKA_EMP_TMOVENTOPIMP.h"

#include "platform/kvt/PackagesUtil.h"

namespace escrita {

TOKA_EMP_TMOVENTOPIMPMGR* TOKA_EMP_TMOVENTOPIMPMGR::CreateMGR(TComponent* prOwner, bool prCad, bool prIntegracao) {
  auto* w = CriaMgrTabela<TOKA_EMP_TMOVENTOPIMPMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVENTOPIMP", prCad, prIntegracao, false, prIntegracao ? "" : "BDORDEMOPIMP",
                             "tbOKA_EMP_TMOVENTOPIMP"));
  w->SetTipoAgregacaoTreeView(2);
  w->SetFieldsContainerName("FCC120");
  // An import starts from an empty dataset: the rows of the run only (a provisional entry key of the
  // run may equal a stored entry's key).
  if (prIntegracao) w->CommandText("select OKA_EMP_TMOVENTOPIMP.* from OKA_EMP_TMOVENTOPIMP where bdCODEMP is null");
  return w;
}

void TOKA_EMP_TMOVENTOPIMPMGR::Show(TComponent* prSender) {
  TPackagesUtil::CarregaFormParamsObj("TfrLancamentoOpImportacao", prSender ? prSender : Owner(),
                                      {TObjetoTela(this)});
}

}  // namespace escrita
