/*
 * Opens the run's file for reading line by line, follows the component that started the run and
 * drives the end of a run, either completing it (Finaliza) or undoing it (DescartaSessao). The
 * automatic-import kind decides whether someone can answer questions and whether the run closes
 * its own session. The manager lists hold borrowed pointers, which Notification removes as
 * components are destroyed.
 */
#include "platform/kvt/dao/Importacao_EmpresaDataIniFim_Torvane_MGR.h"

#include <algorithm>
#include <filesystem>

#include "platform/kvt/Ambiente.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

TImportacao_EmpresaDataIniFim_Torvane_MGR::TImportacao_EmpresaDataIniFim_Torvane_MGR(TComponent* prOwner)
    : TImportacao_Empresa_DataIniFim_MGR(prOwner) {}

bool TImportacao_EmpresaDataIniFim_Torvane_MGR::Inicializa() {
  TImportacao_Empresa_DataIniFim_MGR::Inicializa();
  // The kind goes back to tiaNenhum here, so setTipoImportacaoAutomatica has to be called after
  // Inicializa to have an effect.
  FTipoImportacaoAutomatica = tiaNenhum;
  FImportacaoVazia = false;
  return true;
}

void TImportacao_EmpresaDataIniFim_Torvane_MGR::Execute() {
  // Not the company base's Execute: it would read the whole file into memory.
  TImportacao_Padrao_MGR::Execute();
  // The call above clears the inherited in-memory list of the same name, not this class's reader,
  // which still knows the previous file when OpenFileAs compares them.
  const std::string wArquivo = GetArquivo();
  if (wArquivo.empty()) return;
  std::error_code wErro;
  if (!std::filesystem::is_regular_file(wArquivo, wErro)) throw Exception("Arquivo não encontrado: " + wArquivo);
  // A pass after another over the same file, unchanged, keeps the count of its lines and its
  // encoding: the file is not read through again to find them.
  FSLArquivo.OpenFileAs(wArquivo, FSLArquivo);
}

void TImportacao_EmpresaDataIniFim_Torvane_MGR::SetDonoExecucao(TComponent* prDono) {
  if (FDonoExecucao == prDono) return;
  if (FDonoExecucao) FDonoExecucao->RemoveFreeNotification(this);
  FDonoExecucao = prDono;
  if (FDonoExecucao) FDonoExecucao->FreeNotification(this);
}

std::string TImportacao_EmpresaDataIniFim_Torvane_MGR::GetClasseDono() const {
  return FDonoExecucao ? std::string(FDonoExecucao->ClassName()) : std::string();
}

bool TImportacao_EmpresaDataIniFim_Torvane_MGR::GetExecucaoDesassistida() const {
  return FTipoImportacaoAutomatica == tiaPulvo || FTipoImportacaoAutomatica == tiaTrovo ||
         FTipoImportacaoAutomatica == tiaIntegracaoArquivosCliente || TAmbiente::GetDesassistido();
}

bool TImportacao_EmpresaDataIniFim_Torvane_MGR::GetFinalizaSessao() const {
  // tiaPulvo is absent on purpose of the test: such a run is unattended for
  // GetExecucaoDesassistida, yet does not complete its own session.
  return FTipoImportacaoAutomatica == tiaTrovo || FTipoImportacaoAutomatica == tiaIntegracaoArquivosCliente;
}

void TImportacao_EmpresaDataIniFim_Torvane_MGR::Finaliza() {
  BeforeAtualizarTabelasTemporarias();
  AtualizarDadosTabelasTemporarias();
  AtualizarChavesDependentesDeTabelasTemporarias();
  CarregaRegistrosDaosHugeFile();
  // Forgets the pointers without deleting the objects, which belong to others.
  FListaObj.clear();
  SetDadosFinais();
  CheckWrite();
}

void TImportacao_EmpresaDataIniFim_Torvane_MGR::DescartaSessao() {
  for (TDAOFactory* d : FListaSessao) {
    if (!d) continue;
    d->EmptyDataSetDao();
    const int wSessao = d->GetSessaoImp();
    // A manager without a session number or table name has only its rows in memory dropped; no
    // DELETE is built from an unset value.
    if (wSessao <= 0 || d->GetTableName().empty()) continue;
    // In session mode the manager already names its session table.
    const std::string& wNome = d->GetTableName();
    // "TMP_NOTA_TEMP" is used as it stands, while "NOTA" goes through NomeTabelaSessao. The size
    // test comes before substr because for the four characters of "TMP_" the subtraction would
    // wrap around and substr would throw.
    const bool wNomeSessao = StartsText("TMP_", wNome) && wNome.size() > 5 && SameText(wNome.substr(wNome.size() - 5), "_TEMP");
    const std::string wTabela = wNomeSessao ? wNome : TDAOFactory::NomeTabelaSessao(wNome);
    TTextoSQL w("DELETE FROM ");
    w.Identificador(wTabela) << " WHERE BDSESSAO = " << wSessao;
    TConexaoBanco::Atual().ExecSQL(w.Texto());
  }
}

void TImportacao_EmpresaDataIniFim_Torvane_MGR::Notification(TComponent* prComponent, TOperation prOperation) {
  TImportacao_Empresa_DataIniFim_MGR::Notification(prComponent, prOperation);
  if (prOperation != opRemove) return;
  if (prComponent == FDonoExecucao) FDonoExecucao = nullptr;
  // Generic because the lists have different element types. Repeated entries of the component all
  // go, since remove compacts the list and erase cuts the tail.
  auto wTira = [prComponent](auto& prLista) {
    prLista.erase(std::remove(prLista.begin(), prLista.end(), prComponent), prLista.end());
  };
  wTira(FListaDAO);
  wTira(FListaDAODependentes);
  wTira(FListaDAOInconsistencias);
  wTira(FListaSessao);
  wTira(FListaObj);
}

}  // namespace escrita
