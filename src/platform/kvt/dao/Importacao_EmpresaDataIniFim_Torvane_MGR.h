#pragma once
// TImportacao_EmpresaDataIniFim_Torvane_MGR: base of the file importers of one company and a date
// range that stage their rows in import sessions and may run unattended. Over the company-and-period
// base it holds the run's owner, the kind of unattended run, the lists of managers of the run (shown
// in the review, dependent, tested for inconsistencies, session managers) and the steps of the
// unattended completion (Finaliza). Its Execute opens the file in the streamed line reader FSLArquivo
// (memory does not grow with the file), which hides the base's in-memory list of the same name.

#include <string>
#include <vector>

#include "platform/enlace/StringListReader.h"
#include "platform/kvt/TipoImportacaoAutomatica.h"
#include "platform/kvt/dao/Importacao_Empresa_DataIniFim_MGR.h"

namespace escrita {

class TDAOFactory;

class TImportacao_EmpresaDataIniFim_Torvane_MGR : public TImportacao_Empresa_DataIniFim_MGR {
  KVT_CLASS(TImportacao_EmpresaDataIniFim_Torvane_MGR, TImportacao_Empresa_DataIniFim_MGR)

public:
  explicit TImportacao_EmpresaDataIniFim_Torvane_MGR(TComponent* prOwner);

  bool Inicializa() override;
  // The framework's start of a run (findings emptied), then the file of the run opened in the
  // streamed reader, positioned on its first line. A file that cannot be read raises with its name.
  void Execute() override;

  // The component the run was started from (a host screen, a front end); not owned.
  void SetDonoExecucao(TComponent* prDono);
  TComponent* GetDonoExecucao() const { return FDonoExecucao; }
  // The class name of the run's owner, empty without one.
  std::string GetClasseDono() const;

  void setTipoImportacaoAutomatica(TTipoImportacaoAutomatica prTipo) { FTipoImportacaoAutomatica = prTipo; }
  TTipoImportacaoAutomatica GetTipoImportacaoAutomatica() const { return FTipoImportacaoAutomatica; }
  // Kinds 1 to 3 (capture service, scheduler, client files), or the process running unattended:
  // nobody answers a question.
  bool GetExecucaoDesassistida() const;
  // Kinds 2 and 3: the run completes its own session (Finaliza).
  bool GetFinalizaSessao() const;

  // The managers of the run: shown in the review, dependent on others, tested for inconsistencies,
  // holding the session rows. Not owned. The virtual operations fill them (nothing in the base).
  std::vector<TDAOFactory*> FListaDAO;
  std::vector<TDAOFactory*> FListaDAODependentes;
  std::vector<TDAOFactory*> FListaDAOInconsistencias;
  std::vector<TDAOFactory*> FListaSessao;
  // Objects handed to the review screen (not owned).
  std::vector<TComponent*> FListaObj;
  bool FImportacaoVazia = false;
  virtual void SetListaDAODependentes() {}
  virtual void SetListaDAOInconsistencias() {}
  virtual void SetListaSessaoDAO() {}

  // The unattended completion, in this order: BeforeAtualizarTabelasTemporarias,
  // AtualizarDadosTabelasTemporarias, AtualizarChavesDependentesDeTabelasTemporarias,
  // CarregaRegistrosDaosHugeFile, the object list emptied, SetDadosFinais, CheckWrite.
  void Finaliza();
  virtual void BeforeAtualizarTabelasTemporarias() {}
  virtual void AtualizarDadosTabelasTemporarias() {}
  virtual void AtualizarChavesDependentesDeTabelasTemporarias() {}
  virtual void CarregaRegistrosDaosHugeFile() {}
  virtual void SetDadosFinais() {}
  virtual void CheckWrite() {}

  // A run that failed leaves nothing: the rows each session manager still holds are dropped and
  // its session table loses the rows of its session.
  void DescartaSessao();

  // The streamed line reader of the run's file.
  TStringListReader FSLArquivo;

protected:
  void Notification(TComponent* prComponent, TOperation prOperation) override;
  TComponent* FDonoExecucao = nullptr;
  TTipoImportacaoAutomatica FTipoImportacaoAutomatica = tiaNenhum;
};

}  // namespace escrita
