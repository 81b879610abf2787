#include "entries/items/uOKA_EMP_TMOVPADRAOSN.h"

#include "platform/kvt/PackagesUtil.h"

namespace escrita {

bool TOKA_EMP_TMOVPADRAOSNMGR::Inicializa() { return TOKA_EMP_TMOVPADRAOSN::Inicializa(); }

std::string TOKA_EMP_TMOVPADRAOSNMGR::GetClassForm() { return std::string(); }

void TOKA_EMP_TMOVPADRAOSNMGR::Show(TComponent* prSender) {
  const std::string wTela = GetClassForm();
  if (wTela.empty()) return;
  TPackagesUtil::CarregaFormParamsObj(wTela, prSender ? prSender : Owner(), {TObjetoTela(this)});
}

bool TOKA_EMP_TMOVENTSN::Inicializa() { return TOKA_EMP_TMOVPADRAOSNMGR::Inicializa(); }

TOKA_EMP_TMOVENTSNMGR* TOKA_EMP_TMOVENTSNMGR::CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao) {
  auto* w = CriaMgrTabela<TOKA_EMP_TMOVENTSNMGR>(
      prOwner, LigacaoTabela("OKA_EMP_TMOVENTSN", prCad, prIntegracao, false, prIntegracao ? "" : "BDCHAVESN",
                             "TBOKA_EMP_TMOVENTSN"));
  w->SetCarregaTodosRegistrosCadastro(true);
  w->SetTipoAgregacaoTreeView(2);
  return w;
}

bool TOKA_EMP_TMOVENTSNMGR::Inicializa() { return TOKA_EMP_TMOVENTSN::Inicializa(); }

std::string TOKA_EMP_TMOVENTSNMGR::GetClassForm() { return "TfrLancamentoBaseSimplesNacionalEntrada"; }

std::string TOKA_EMP_TMOVENTSNMGR::GetIndiceEspecialImportacao() { return "BDCODEMP;BDCHAVE;BDORDEM;BDCHAVESN"; }

}  // namespace escrita
