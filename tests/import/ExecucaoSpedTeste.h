#pragma once
// An attended SPED file run (EFD ICMS/IPI, or EFD Contribuições) as the host runs it, for tests that compare its stored rows with another
// path's: every option on, the keys of the file checked first, then the file, whose review confirms
// without a screen (the lines it leaves staged are added to prRetidas). And a register line of
// bar-separated fields.

#include <memory>
#include <string>
#include <vector>

#include "import/uImportacaoSpedMGR.h"
#include "import/uUtilImportacao_Padrao_YK_Treeview.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/vcl/CheckBox_Padrao_KVT.h"

namespace escrita::teste {

inline std::string LinhaSpedTeste(const std::vector<std::string>& prCampos) {
  std::string l;
  for (const std::string& c : prCampos) l += "|" + c;
  return l + "|";
}

inline void ImportaSpedAssistida(TComponent* prDono, int prEmpresa, TDateTime prIni, TDateTime prFim,
                                 const std::string& prArquivo, std::vector<std::string>& prRetidas,
                                 bool prContribuicoes = false) {
  const char* const cTela = "TfrImportacaoSpedTreeView";
  TPackagesUtil::RegistraTela(cTela, ManipuladorConfirmacaoSemTela("TUtilImportacao_Sped_Treeview", &prRetidas));
  std::vector<std::unique_ptr<TCheckBox_Padrao_KVT>> wCaixas;
  auto w = std::make_unique<TImportacaoSpedMGR>(prDono);
  w->Inicializa();
  w->SetEmpresa(prEmpresa);
  w->SetDataIni(prIni);
  w->SetDataFim(prFim);
  w->SetArquivo(prArquivo);
  if (prContribuicoes) {
    w->SetTipoSped(SpedEFD);
    w->SetIsSpedContribuicoes(true);
  }
#define ESCRITA_LIGA_SPED_TESTE(Campo, Setter)                          \
  {                                                                     \
    wCaixas.push_back(std::make_unique<TCheckBox_Padrao_KVT>(nullptr)); \
    wCaixas.back()->SetChecked(true);                                   \
    w->Setter(wCaixas.back().get());                                    \
  }
  ESCRITA_OPCOES_SPED(ESCRITA_LIGA_SPED_TESTE)
#undef ESCRITA_LIGA_SPED_TESTE
  w->SetInconsistenciaKVT(new TInconsistencias_KVT(w.get()));
  w->SetVerificaNotasLancadas(true);
  w->Execute();
  w->SetVerificaNotasLancadas(false);
  w->Execute();
  w.reset();
  TPackagesUtil::RemoveTela(cTela);
}

}  // namespace escrita::teste
