#pragma once
// TImportacaoPadraoKVT: the framework's import run started by document type (from a host, the
// command line or a worker). IniciaProcesso runs, in this order: the choice of the importer
// (GetClasseImportacao), the settings handed to it (SetDadosEspecificos), its run, the reading back
// (GetDadosEspecificos) and the review of what it staged (GetUtilImportacao, ExecutaImportacao).
// What the review and its unattended confirmations read of it: the files of the run (each with the
// full path and the access key of the document it holds, once read), the document type, the
// automatic-import kind, the partner and the run's context.

#include <memory>
#include <string>
#include <vector>

#include "platform/kvt/TipoImportacaoAutomatica.h"
#include "platform/rtl/Component.h"

namespace escrita {

class TDAOFactory;
class TUtilImportacao_Padrao_Treeview;

// What the run learnt of a file: its full path and the access key of its document.
struct TDadosXMLTorvane {
  std::string wcaminho;
  std::string wChaveNFE_cte;
};

// A file of the run's folder: its name as listed, what was read of it (absent before) and, in a
// capture-service run, the service's id of the document (0: none).
struct TArquivoDiretorio {
  std::string FTexto;
  std::shared_ptr<const TDadosXMLTorvane> FDados;
  int FIDPulvo = 0;
};

// The import interface of an importer: its run, and the nodes it staged for the review.
class IImportacaoKVT {
public:
  virtual ~IImportacaoKVT() = default;
  virtual void ExecutaImportacaoKVT() = 0;
  virtual std::vector<TDAOFactory*> GetListaDAOImportacao() = 0;
  // The run was cancelled before its end: nothing of it is confirmed.
  virtual bool GetCanceladoKVT() const { return false; }
  // The confirmation of what the run staged by the facade's review utility (by default, one review
  // of every staged row).
  virtual bool ConfirmaKVT(TUtilImportacao_Padrao_Treeview* prRevisao);
};

class TImportacaoPadraoKVT : public TComponent {
  KVT_CLASS(TImportacaoPadraoKVT, TComponent)

public:
  explicit TImportacaoPadraoKVT(TComponent* prOwner, TTipoDocumentoXML prTipo = tdNFe, bool prPulvoKVT = false,
                                bool prTrovo = false, bool prChamarTreeview = true, int prTipoProcesso = 0);
  ~TImportacaoPadraoKVT() override;

  // The files of the run's folder edit, in list order.
  std::vector<TArquivoDiretorio> FDiretorioArquivos;
  TTipoDocumentoXML FTipoDocPulvo = tdNFe;
  TTipoImportacaoAutomatica FTipoImportacaoAutomatica = tiaNenhum;
  TTipoImportacaoParceiro FTipoParceiro = TipNenhum;
  TContextoImportacao FContexto;
  // The partner process of an NFS-e run.
  int FTipoProcesso = 0;
  // Whether the review runs with a screen (false: unattended, inconsistent rows stay staged).
  bool FChamarTreeview = true;
  // False when the run is driven by the document-capture service.
  bool PulvoFree = true;
  // The company of the run.
  int FCodEmp = 0;

  // An importer the run already holds (not owned; GetClasseImportacao returns it first).
  void SetImportador(TComponent* prImportador);
  TComponent* GetImportador() const { return FImportador; }
  // The review utility of the run (not owned).
  void SetUtilImportacaoBase(TUtilImportacao_Padrao_Treeview* prUtil);

  // The importer's interface (the held importer's; nullptr when none implements it).
  virtual IImportacaoKVT* GetClasseImportacao();
  virtual void SetDadosEspecificos() {}
  virtual void GetDadosEspecificos() {}
  // The review utility (the base's: the one handed, if any).
  virtual TUtilImportacao_Padrao_Treeview* GetUtilImportacao();
  // Choice, settings, run, reading back, review; false when there is no importer to run.
  bool IniciaProcesso();
  // The review utility IniciaProcesso ran (what it wrote and kept back), nullptr when it ran none.
  TUtilImportacao_Padrao_Treeview* GetRevisaoExecutada() const { return FRevisaoExecutada; }

  // The confirmation towards the document-capture service (nothing in the base).
  virtual void ConfirmaNotasPulvo() {}

protected:
  void Notification(TComponent* prComponent, TOperation prOperation) override;
  TComponent* FImportador = nullptr;
  TUtilImportacao_Padrao_Treeview* FUtil = nullptr;
  TUtilImportacao_Padrao_Treeview* FRevisaoExecutada = nullptr;
};

}  // namespace escrita
