#pragma once
// Medicine data (C173) of the product lines: incoming rows in OKA_EMP_TOPMEDENT, outgoing ones in
// OKA_EMP_TOPMEDSAI (staged in its session table by a bulk import), keyed by the product line and
// the batch order BDORDEMOPMED. TImportacaoLancamentoC173 is the importers' writer of the rows.

#include <string>

#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

namespace escrita {

class TOKA_EMP_TOPMEDPADRAO : public TDAOFactoryLancamentoItensProdutoMGR {
  KVT_CLASS(TOKA_EMP_TOPMEDPADRAO, TDAOFactoryLancamentoItensProdutoMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactoryLancamentoItensProdutoMGR)

  KVT_COLUNA_INTEGER(ORDEMOPMED)
  KVT_COLUNA_STRING(NRLOTE)
  KVT_COLUNA_FLOAT(QTDITEM)
  KVT_COLUNA_DATA(DTFABMED)
  KVT_COLUNA_DATA(DTVALMED)
  KVT_COLUNA_INTEGER(INDTIPOMED)
  KVT_COLUNA_INTEGER(TIPOMED)
  KVT_COLUNA_FLOAT(VLRMAXMED)

  bool Inicializa() override;
};

class TOKA_EMP_TOPMEDPADRAOMGR : public TOKA_EMP_TOPMEDPADRAO {
  KVT_CLASS(TOKA_EMP_TOPMEDPADRAOMGR, TOKA_EMP_TOPMEDPADRAO)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TOPMEDPADRAO)

  bool Inicializa() override;
  // The batches screen of the product line, with this manager.
  void Show(TComponent* prOwner);
  // "Não há dados a serem importados!" without rows, else the review grid of the batches.
  void ShowGridImportacao(TComponent* prSender);
  // Review-tree action of a product line (prMaster): the batches of its current line.
  static void ClickC173(TComponent* prSender, TDAOFactory* prMaster);
};

class TOKA_EMP_TOPMEDENTMGR : public TOKA_EMP_TOPMEDPADRAOMGR {
  KVT_CLASS(TOKA_EMP_TOPMEDENTMGR, TOKA_EMP_TOPMEDPADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TOPMEDPADRAOMGR)

  // Table OKA_EMP_TOPMEDENT, dataset "TBOKA_EMP_TOPMEDENT"; in memory numbered by bdORDEMOPMED
  // outside imports, post mode 1 during them.
  static TOKA_EMP_TOPMEDENTMGR* CreateMGR(TComponent* prOwner, bool prCad, bool prIntegracao);
  bool Inicializa() override;
};

class TOKA_EMP_TOPMEDSAIMGR : public TOKA_EMP_TOPMEDPADRAOMGR {
  KVT_CLASS(TOKA_EMP_TOPMEDSAIMGR, TOKA_EMP_TOPMEDPADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TOPMEDPADRAOMGR)

  // As the incoming one over OKA_EMP_TOPMEDSAI, dataset "TBOKA_EMP_TOPMEDSAI"; with
  // prHugeFileForTpIntegracao (and prIntegracao) over its session table in packets of 2000.
  static TOKA_EMP_TOPMEDSAIMGR* CreateMGR(TComponent* prOwner, bool prCad, bool prHugeFileForTpIntegracao,
                                          bool prIntegracao);
  bool Inicializa() override;
  // Staged rows are copied by the commit of the exits session, not here.
  bool GravaTemporarioNaBase() override { return true; }
  std::string GetDeleteHugeFileForTpIntegracao() override { return std::string(); }
  void GetInconsistenciaHugeFile(TInconsistencias_KVT* prLista) override;
};

// Writer of the importers: reset, set the values of one batch, SetRegistro once per batch.
// Not given: -1 for the key values, quantity, dates, indicator, type and price, "#" for the batch.
class TImportacaoLancamentoC173 {
public:
  explicit TImportacaoLancamentoC173(TComponent* prOwner = nullptr);

  // Every value back to not given; the batch counter and the last product line are kept.
  void InicializaVariaveis();
  void setCodEmpLay(int p) { FCodEmp = p; }
  void setChaveLay(int p) { FChave = p; }
  void setOrdemLay(int p) { FOrdem = p; }
  void setOrdemProLay(int p) { FOrdemPro = p; }
  void setNrLoteLay(const std::string& p) { FNrLote = p; }
  void setQtdItemLay(Currency p) { FQtdItem = p; }
  void setDtFabMedLay(TDateTime p) { FDtFabMed = p; }
  void setDtValMedLay(TDateTime p) { FDtValMed = p; }
  void setIndTipoMedLay(int p) { FIndTipoMed = p; }
  void setTipoMedLay(int p) { FTipoMed = p; }
  void setVlrMaxMedLay(Currency p) { FVlrMaxMed = p; }
  void setDaoC173(TOKA_EMP_TOPMEDPADRAOMGR* p) { FDao = p; }

  // Appends one batch: the given values, and BDORDEMOPMED counted 1, 2, 3 ... within one product
  // line (company, key, item order and product order), restarting at 1 on another line.
  void SetRegistro();

  int GetOrdemOpMedLay() const { return FOrdemOpMedLay; }

private:
  TOKA_EMP_TOPMEDPADRAOMGR* FDao = nullptr;
  int FCodEmp = -1;
  int FChave = -1;
  int FOrdem = -1;
  int FOrdemPro = -1;
  std::string FNrLote = "#";
  Currency FQtdItem = -1;
  TDateTime FDtFabMed{-1};
  TDateTime FDtValMed{-1};
  int FIndTipoMed = -1;
  int FTipoMed = -1;
  Currency FVlrMaxMed = -1;
  // The batch counter and the product line of the last row written.
  int FOrdemOpMedLay = 0;
  int FOrdemProAnt = 0;
  int FCodEmpAnt = -1;
  int FChaveAnt = -1;
  int FOrdemAnt = -1;
};

}  // namespace escrita
