#include "platform/kvt/controles/Apuracao_Consulta_Configuravel_Padrao_MGR.h"

#include <algorithm>
#include <map>

#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/ParserFormulaKVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

TApuracao_Consulta_Configuravel_Padrao_MGR::~TApuracao_Consulta_Configuravel_Padrao_MGR() { LiberaExecucao(); }

bool TApuracao_Consulta_Configuravel_Padrao_MGR::Inicializa() {
  TDAOFactory::Inicializa();
  FCampoFormula.clear();
  FCampoSequencial.clear();
  FCampoConfiguracao.clear();
  FCampoQuadro.clear();
  FTabelaFormula.clear();
  FTabelaQuadro.clear();
  FEmpresa = FPlanoConfiguracao = FQuadro = nullptr;
  FPainelEmpresa = FDescPlanoConfiguracao = nullptr;
  FPerApu = taMensal;
  FQtdFormulas = 0;
  FWhereEmp.clear();
  return true;
}

void TApuracao_Consulta_Configuravel_Padrao_MGR::SetCarregaFormulas() {
  FQtdFormulas = FParser && FParser->FDAOFormulas->Active() ? FParser->FDAOFormulas->RecordCount() : 0;
}

int TApuracao_Consulta_Configuravel_Padrao_MGR::GetCodigoPlano() const {
  return FPlanoConfiguracao ? FPlanoConfiguracao->GetCodigo() : 0;
}

int TApuracao_Consulta_Configuravel_Padrao_MGR::GetFiltroQuadro() const {
  return FQuadro ? FQuadro->GetCodigo() : 0;
}

std::string TApuracao_Consulta_Configuravel_Padrao_MGR::GetWhereCodigos(const std::vector<int>& prCodigos,
                                                                       const std::string& prColuna) {
  std::vector<int> w = prCodigos;
  std::sort(w.begin(), w.end());
  w.erase(std::unique(w.begin(), w.end()), w.end());
  TTextoSQL s("(");
  if (w.empty()) {
    s.Identificador(prColuna) << " = 0";
  }
  for (size_t i = 0; i < w.size();) {
    size_t j = i;
    while (j + 1 < w.size() && w[j + 1] == w[j] + 1) ++j;
    if (i) s << " or ";
    s.Identificador(prColuna) << " between " << w[i] << " and " << w[j];
    i = j + 1;
  }
  s << ")";
  return s.Texto();
}

std::string TApuracao_Consulta_Configuravel_Padrao_MGR::GetWhereMultiSelecao(const std::string& prColuna) const {
  return GetWhereCodigos(FEmpresa ? FEmpresa->GetListaSelecionados() : std::vector<int>{}, prColuna);
}

void TApuracao_Consulta_Configuravel_Padrao_MGR::CarregaEmpresas() {
  FEmpresasSelecionadas.clear();
  const std::vector<int> w = FEmpresa ? FEmpresa->GetListaSelecionados() : std::vector<int>{};
  if (w.empty()) return;
  std::map<int, TEmpresaConsulta> wCadastro;
  for (const auto& l : Conexao().ConsultaSQL("select BDCODEMP, BDNOMEMP, coalesce(BDCODMATRIZ, 0) from TEMPRESAS"))
    wCadastro[static_cast<int>(l[0].AsInt64Def())] = {static_cast<int>(l[0].AsInt64Def()), l[1].AsStringDef(),
                                                      static_cast<int>(l[2].AsInt64Def())};
  for (int c : w)
    if (auto i = wCadastro.find(c); i != wCadastro.end()) FEmpresasSelecionadas.push_back(i->second);
}

void TApuracao_Consulta_Configuravel_Padrao_MGR::CriaBarra(TComponent* prOwner, const std::string& prCaption) {
  delete FStatus;
  FStatus = TfrStatusProcesso::createStatusProcess(prOwner);
  FStatus->setProcessCaption(prCaption);
}

void TApuracao_Consulta_Configuravel_Padrao_MGR::LiberaExecucao() {
  delete FParser;
  FParser = nullptr;
  FEmpresasSelecionadas.clear();
  if (FStatus) FStatus->Finalize();
  delete FStatus;
  FStatus = nullptr;
}

}  // namespace escrita
