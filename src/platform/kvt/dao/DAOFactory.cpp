// Data-access objects: construction and lifetime, the parent and its children, and the default
// answers of the hooks. Rows and fields, queries, posting and import staging have units of their own
// (DAOFactoryRegistros, DAOFactoryConsultas, DAOFactoryGravacao, DAOFactoryImportacao).

#include "platform/kvt/dao/DAOFactory.h"

#include <algorithm>
#include <map>
#include <utility>
#include <unordered_map>

#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DadosDAO.h"
#include "platform/kvt/dao/FbInterno.h"
#include "platform/kvt/dao/NomesBanco.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

using namespace Firebird;

namespace escrita {

using dao::Maiusc;
using dao::SeparaCampos;
using dao::TrimStr;

// ============================================================================================
// TDAOFactory
// ============================================================================================

namespace {

bool FormaSessao(const std::string& prNome) {
  std::string w = Maiusc(NomeLogico(prNome));
  return w.size() > 9 && w.rfind("TMP_", 0) == 0 && w.compare(w.size() - 5, 5, "_TEMP") == 0;
}

std::string TabelaDaSessao(const std::string& prNome) {
  std::string w = Maiusc(NomeLogico(prNome));
  return w.substr(4, w.size() - 9);
}

}  // namespace

TDAOFactory::TDAOFactory(TComponent* prOwner, const std::string& prDataModule, const std::string& prDataSet,
                         const std::string& prTable, int prTipoBanco, TTypePost prTypePost,
                         const std::string& prOrderField)
    : TComponent(prOwner),
      FDataModule(prDataModule),
      FDataSetName(prDataSet),
      FTableName(Maiusc(prTable)),
      FTableNamePhysicist(Maiusc(prTable)),
      FTipoBanco(prTipoBanco),
      FOrderField(prOrderField),
      FTypePost(prTypePost),
      FDados(std::make_unique<TDadosDAO>(this)) {
  if (prTypePost == tpIntegracao && FormaSessao(FTableName)) {
    FTableNamePhysicist = TabelaDaSessao(FTableName);
    FHugeFileForTpIntegracao = true;
  }
  if (prTypePost == tpIntegracao) FIsMemoryIntegracao = !FHugeFileForTpIntegracao;
  // A data-access object created with another as owner is its child, shown by the owner's
  // current key and posted with it (unless SetPostAggregate(false)).
  if (auto* wPai = dynamic_cast<TDAOFactory*>(prOwner)) {
    if (!FTableName.empty() && !SameText(FTableName, "TSQL")) {
      FParent = wPai;
      FDados->AgregadoImplicito = true;
      wPai->FAggregateDAO.push_back(this);
      TDadosDAO::LigacoesMudam();
      wPai->FreeNotification(this);
    }
  }
  InicializaDAO();
}

TDAOFactory::~TDAOFactory() {
  if (FParent) {
    auto& v = FParent->FAggregateDAO;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    FParent->RemoveFreeNotification(this);
    FParent = nullptr;
  }
  for (TDAOFactory* f : FAggregateDAO)
    if (f->FParent == this) f->FParent = nullptr;
  FAggregateDAO.clear();
}

TDAOFactory* TDAOFactory::Create(TComponent* prOwner, const std::string& prDataModule, const std::string& prDataSet,
                                 const std::string& prTable, int prTipoBanco, TTypePost prTypePost,
                                 const std::string& prOrderField) {
  return CriaDAO<TDAOFactory>(prOwner, prDataModule, prDataSet, prTable, prTipoBanco, prTypePost, prOrderField);
}

void TDAOFactory::InicializaDAO() {
  FState = sdNoneDAO;
  FBloqClienteInformarChave = true;  // keys are never typed by the user
}

void TDAOFactory::Notification(TComponent* prComponent, TOperation prOperation) {
  TComponent::Notification(prComponent, prOperation);
  if (prOperation != opRemove) return;
  if (prComponent == FParent) FParent = nullptr;
  auto& v = FAggregateDAO;
  v.erase(std::remove(v.begin(), v.end(), prComponent), v.end());
}

bool TDAOFactory::IsReadOnlyModule() const { return FDataModule.find("Consulta") != std::string::npos; }

TConexaoBanco& TDAOFactory::Conexao() const { return FConexao ? *FConexao : TConexaoBanco::Atual(); }

// ---- children -------------------------------------------------------------------------------

void TDAOFactory::AddAggregateDAO(std::initializer_list<TDAOFactory*> prFilhos, int /*prFlag*/) {
  for (TDAOFactory* f : prFilhos) {
    if (!f || f == this) continue;
    if (f->FParent && f->FParent != this) {
      auto& v = f->FParent->FAggregateDAO;
      v.erase(std::remove(v.begin(), v.end(), f), v.end());
    }
    if (std::find(FAggregateDAO.begin(), FAggregateDAO.end(), f) == FAggregateDAO.end()) FAggregateDAO.push_back(f);
    f->FParent = this;
    f->FDados->AgregadoImplicito = false;
    f->FDados->LigacaoResolvida = false;
    TDadosDAO::LigacoesMudam();
    f->FDados->VisaoValida = false;
    FreeNotification(f);
    f->FreeNotification(this);
  }
}

const std::vector<TDAOFactory*>& TDAOFactory::GetAggregates() {
  // Resolve implicit children so that owned objects that are not children drop out. Resolving a
  // child takes out of the list only that child, so the walk goes on at the same place then, with
  // no copy of the list (asked for every line of an import, its children long resolved).
  for (size_t i = 0; i < FAggregateDAO.size();) {
    TDAOFactory* f = FAggregateDAO[i];
    f->FDados->ResolveLigacao();
    if (i < FAggregateDAO.size() && FAggregateDAO[i] == f) ++i;
  }
  return FAggregateDAO;
}

bool TDAOFactory::AgregadosComoBuscados() const {
  if (FGeracaoBuscados != TDadosDAO::GeracaoLigacoes.load(std::memory_order_relaxed) ||
      FClassesBuscadas.size() != FAggregateDAO.size())
    return false;
  for (size_t i = 0; i < FAggregateDAO.size(); ++i)
    if (FAggregateDAO[i]->ClassName().data() != FClassesBuscadas[i]) return false;
  return true;
}

// A class asked again, while no link changed and the children are the same objects of the same
// classes, is answered as it was found.
TDAOFactory* TDAOFactory::GetDaoAgregado(std::string_view prClassName) {
  if (AgregadosComoBuscados())
    for (const auto& [wClasse, wAchado] : FAgregadosBuscados)
      if (wClasse == prClassName) return wAchado;
  TDAOFactory* w = nullptr;
  for (TDAOFactory* f : GetAggregates())
    if (f->InheritsFrom(prClassName)) {
      w = f;
      break;
    }
  if (!AgregadosComoBuscados()) {
    FAgregadosBuscados.clear();
    FClassesBuscadas.clear();
    for (TDAOFactory* f : FAggregateDAO) FClassesBuscadas.push_back(f->ClassName().data());
    FGeracaoBuscados = TDadosDAO::GeracaoLigacoes.load(std::memory_order_relaxed);
  }
  FAgregadosBuscados.emplace_back(std::string(prClassName), w);
  return w;
}

std::string TDAOFactory::GetMasterFields() const {
  std::string w;
  for (const auto& c : FDados->CamposMestre) w += (w.empty() ? "" : ";") + c;
  return w;
}

void TDAOFactory::RemoveAggregateDAO(TDAOFactory* prFilho) {
  if (!prFilho || prFilho->FParent != this) return;
  FAggregateDAO.erase(std::remove(FAggregateDAO.begin(), FAggregateDAO.end(), prFilho), FAggregateDAO.end());
  RemoveFreeNotification(prFilho);
  prFilho->RemoveFreeNotification(this);
  prFilho->FParent = nullptr;
  prFilho->FDados->LigacaoResolvida = false;
  prFilho->FDados->VisaoValida = false;
  TDadosDAO::LigacoesMudam();
}

void TDAOFactory::SetLigacaoMestreSuspensa(bool prSuspensa) {
  if (FDados->LigacaoSuspensa == prSuspensa) return;
  FDados->LigacaoSuspensa = prSuspensa;
  FDados->VisaoValida = false;
}

bool TDAOFactory::GetLigacaoMestreSuspensa() const { return FDados->LigacaoSuspensa; }

void TDAOFactory::SetMasterFields(const std::string& prCampos) {
  auto wCampos = SeparaCampos(prCampos);
  // Column names of this table, never SQL text: each is a plain name and a column of the table.
  for (const auto& c : wCampos) {
    bool wNome = !c.empty() && !(c[0] >= '0' && c[0] <= '9') && c.size() <= cTamanhoMaximoNome;
    for (char ch : c)
      if (!((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_' || ch == '$')) wNome = false;
    if (!wNome || !FindField(c))
      throw EDatabaseError("Coluna de ligação inválida em " + FTableNamePhysicist + ": '" + c +
                           "' não é uma coluna da tabela.");
  }
  FDados->CamposMestre = wCampos;
  FDados->LigacaoResolvida = false;
  FDados->VisaoValida = false;
  TDadosDAO::LigacoesMudam();
}

// ---- hooks ----------------------------------------------------------------------------------

TListaPK TDAOFactory::GetObjListaPK() {
  TListaPK w;
  FDados->AtualizaVisao();
  TRegistro* r = FDados->RegistroAtual();
  if (r)
    for (const auto& c : FDados->ChavePrimaria()) {
      int i = FDados->IndiceCampo(c);
      if (i >= 0) w.Add(c, r->Valores[i]);
    }
  SetPreencheObjListaPK(w);
  return w;
}

bool TDAOFactory::PodeAddCampoAtu(const std::string&) { return true; }
void TDAOFactory::GetInconsistenciaRegistroDAO(TInconsistencias_KVT*) {}
bool TDAOFactory::ExcluiLancOnLineInconsistente() { return false; }
bool TDAOFactory::OnLine() { return true; }

bool TDAOFactory::Inicializa() {
  InicializaDAO();
  return true;
}

void TDAOFactory::BeforeCommit() {}


void TDAOFactory::GetInconsistenciaHugeFile(TInconsistencias_KVT*) {}
void TDAOFactory::GetInicioProcessoInconsistencia(TInconsistencias_KVT*) {}
void TDAOFactory::GetFimProcessoInconsistencia(TInconsistencias_KVT*) {}
bool TDAOFactory::ReContabiliza(TDateTime, TDateTime, int, int, TInconsistencias_KVT*) { return true; }


std::string TDAOFactory::GetIndiceEspecialImportacao() { return std::string(); }
std::string TDAOFactory::GetCamposVinculo() { return std::string(); }
std::string TDAOFactory::GetDeleteHugeFileForTpIntegracao() { return std::string(); }
std::string TDAOFactory::GetSQLInconsistencias() { return std::string(); }
bool TDAOFactory::FoiCriadoProcessoRecontabiliza() { return false; }
std::string TDAOFactory::GetDescricaoClasseRecontabiliza() { return std::string(); }
std::string TDAOFactory::GetScriptDeleteIntermediarios() { return std::string(); }

void TDAOFactory::SetUpdateRegHugeFileForTpIntegracao(const std::string& prCampo, const Variant& prValor,
                                                      TTipoLigacaoHugeFile) {
  TField* f = FindField(prCampo);
  if (f && (FState == sdInsertDAO || FState == sdEditDAO)) f->SetAsVariant(prValor);
}

std::string TDAOFactory::GetSQLInconsistencias_HugeFile() { return std::string(); }
// Held: marked inconsistent, but for 2, the mark of a row set aside because its stored row stays as
// it is (nothing of it is lost nor waits for a later run), as for the rows held in memory.
void TDAOFactory::AcrescentaCondicaoRetidoSessao(TTextoSQL& prSQL) {
  prSQL << "(coalesce(R.BDINCONSISTENTE, 0) > 0 and R.BDINCONSISTENTE <> 2)";
}
void TDAOFactory::SetPreencheObjListaPK(TListaPK&) {}
std::string TDAOFactory::GetScriptAntesContabilizacao() { return std::string(); }
std::string TDAOFactory::GetInsertLanTabIntermediariaOnline() { return std::string(); }
void TDAOFactory::OnGetDados_DeleteCascadeManual(std::string& prTabela, std::string& prCondicao) {
  prTabela.clear();
  prCondicao.clear();
}

}  // namespace escrita
