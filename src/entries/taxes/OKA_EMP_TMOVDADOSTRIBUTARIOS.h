#pragma once
// Other per-entry tax data of goods entries: Funrural of incoming entries and exits (with the
// import writer of exit rows), SVA of incoming entries, communication and energy documents, the
// link between an incoming entry and its rural-producer note of the payroll product, that note's
// manager, and the PIS/COFINS adjustments (M220/M620) made by importers with their links.

#include <set>
#include <string>

#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

// ---- Funrural -----------------------------------------------------------------------------------

class TOKA_EMP_TMOVFUNRURALPADRAO : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TMOVFUNRURALPADRAO, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_CURRENCY(ALIQFPAS)      // third parties (FPAS) rate
  KVT_COLUNA_CURRENCY(ALIQFUNRURAL)
  KVT_COLUNA_CURRENCY(ALIQGILRAT)
  KVT_COLUNA_CURRENCY(VLRFUNRURAL)
  KVT_COLUNA_CURRENCY(VLRFPAS)
  KVT_COLUNA_CURRENCY(VLRGILRAT)
  KVT_COLUNA_INTEGER(CODAQUIRUR)     // acquisition code
};

// OKA_EMP_TMOVENTFUNRURAL, one row per incoming entry.
class TOKA_EMP_TMOVENTFUNRURALMGR : public TOKA_EMP_TMOVFUNRURALPADRAO {
  KVT_CLASS(TOKA_EMP_TMOVENTFUNRURALMGR, TOKA_EMP_TMOVFUNRURALPADRAO)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVFUNRURALPADRAO)
  static TOKA_EMP_TMOVENTFUNRURALMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false);
};

// OKA_EMP_TMOVSAIFUNRURAL, rows of an exit by commercialisation indicator (BDORDEMINDCOM).
class TOKA_EMP_TMOVSAIFUNRURALMGR : public TOKA_EMP_TMOVFUNRURALPADRAO {
  KVT_CLASS(TOKA_EMP_TMOVSAIFUNRURALMGR, TOKA_EMP_TMOVFUNRURALPADRAO)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVFUNRURALPADRAO)
  KVT_COLUNA_INTEGER(ORDEMINDCOM)
  // Session table "TMP_OKA_TMOVSAIFUNRURAL_TEMP" with prHugeFileForTpIntegracao in import mode.
  static TOKA_EMP_TMOVSAIFUNRURALMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false,
                                               bool prHugeFileForTpIntegracao = false);
};

// Import writer of exit Funrural rows: appends the rows into the Funrural manager it is given.
class TImportacaoOKA_EMP_TMOVSAIFUNRURAL : public TComponent {
  KVT_CLASS(TImportacaoOKA_EMP_TMOVSAIFUNRURAL, TComponent)

public:
  explicit TImportacaoOKA_EMP_TMOVSAIFUNRURAL(TComponent* prOwner) : TComponent(prOwner) {}
  void SetDAOOKA_EMP_TMOVSAIFUNRURAL(TOKA_EMP_TMOVSAIFUNRURALMGR* prDao) { FDao = prDao; }
  TOKA_EMP_TMOVSAIFUNRURALMGR* GetDAOOKA_EMP_TMOVSAIFUNRURAL() const { return FDao; }
  // One row of an exit (company, key, indicator, rate and value of Funrural).
  void AddFunrural(int prCodEmp, int prChave, int prOrdemIndCom, Currency prAliquota, Currency prValor);

private:
  TOKA_EMP_TMOVSAIFUNRURALMGR* FDao = nullptr;  // handed, not owned
};

// ---- SVA ----------------------------------------------------------------------------------------

class TOKA_EMP_TMOVENTSVAMGR : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TMOVENTSVAMGR, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_CURRENCY(VLRSVA)
  static TOKA_EMP_TMOVENTSVAMGR* CreateMGR(TComponent* prOwner, bool prCad, bool prIntegracao = false);
};

// ---- Communication and energy documents ---------------------------------------------------------

class TOKA_EMP_TMOVTELCONVPADRAOMGR : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TMOVTELCONVPADRAOMGR, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(ORDEMTEL)

protected:
  // Binding of both kinds: tpIntegracao with prIntegracao, else tpMemory numbered by BDORDEMTEL
  // with prMemory, else tpTable.
  static TLigacaoTabela Ligacao(const std::string& prTabela, bool prCad, bool prMemory, bool prIntegracao,
                                bool prHuge);
};

class TOKA_EMP_TMOVENTTELCONVMGR : public TOKA_EMP_TMOVTELCONVPADRAOMGR {
  KVT_CLASS(TOKA_EMP_TMOVENTTELCONVMGR, TOKA_EMP_TMOVTELCONVPADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVTELCONVPADRAOMGR)
  static TOKA_EMP_TMOVENTTELCONVMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prMemory = false,
                                              bool prIntegracao = false);
};

class TOKA_EMP_TMOVSAITELCONVMGR : public TOKA_EMP_TMOVTELCONVPADRAOMGR {
  KVT_CLASS(TOKA_EMP_TMOVSAITELCONVMGR, TOKA_EMP_TMOVTELCONVPADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVTELCONVPADRAOMGR)
  static TOKA_EMP_TMOVSAITELCONVMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prMemory = false,
                                              bool prIntegracao = false, bool prHugeFileForTpIntegracao = false);
};

// ---- Incoming entry <-> payroll rural-producer note ----------------------------------------------

class TTOL_OKA_EMP_TMOVENTRURALMGR : public TDAOFactory {
  KVT_CLASS(TTOL_OKA_EMP_TMOVENTRURALMGR, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVEYK)   // incoming entry
  KVT_COLUNA_INTEGER(CODTER)
  KVT_COLUNA_INTEGER(CHAVERH)   // payroll note
  KVT_COLUNA_INTEGER(INCONSISTENTE)
  static TTOL_OKA_EMP_TMOVENTRURALMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false);

  // Rows marked as already handled by the entry's on-line step (import mode).
  void SetTratouOnline() { FTratadas.insert(GetRecNo()); }
  bool GetTratouOnline() { return FTratadas.count(GetRecNo()) > 0; }

private:
  std::set<int> FTratadas;
};

// Rural-producer notes of the payroll product (HDWF_EMP_TNFPRODRURAL). BDTIPOLAN 100 marks the
// notes this module writes.
class TLancamentoNFProdRural : public TDAOFactory {
  KVT_CLASS(TLancamentoNFProdRural, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(REFNF)
  KVT_COLUNA_STRING(NOTAFISCAL)
  KVT_COLUNA_STRING(TIPONF)   // "0" CPF, "1" CNPJ
  KVT_COLUNA_STRING(DESCNF)
  KVT_COLUNA_CURRENCY(PERCFPASNF)
  KVT_COLUNA_CURRENCY(VALNF)
  KVT_COLUNA_CURRENCY(PERCTERC)
  KVT_COLUNA_INTEGER(CODTER)
  KVT_COLUNA_STRING(SERIENF)
  KVT_COLUNA_DATA(EMISSAONF)
  KVT_COLUNA_INTEGER(TIPOLAN)
  KVT_COLUNA_CURRENCY(PERCRAT)
  KVT_COLUNA_INTEGER(CODAQUIRUR)
  KVT_COLUNA_INTEGER(INCONSISTENTE)
  static TLancamentoNFProdRural* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false);

  // prQtd payroll keys of the company from the application server: the highest of the block.
  static int GetCHAVE_Servidor(int prEmpresa, int prQtd);

  void SetTratouOnline() { FTratadas.insert(GetRecNo()); }
  bool GetTratouOnline() { return FTratadas.count(GetRecNo()) > 0; }

private:
  std::set<int> FTratadas;
};

// ---- PIS/COFINS adjustments (M220/M620) ----------------------------------------------------------

class TOKA_EMP_TAJUAPUPCM220620MGR : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TAJUAPUPCM220620MGR, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(CHAVE220)   // provisional number of an imported row
  KVT_COLUNA_INTEGER(REFERENCIA)
  KVT_COLUNA_INTEGER(INCONSISTENTE)
  static TOKA_EMP_TAJUAPUPCM220620MGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false);

  // prQtd keys of the adjustment table from the application server: the highest of the block.
  int GetChaveServidor(int prEmpresa, int prChave, int prQtd);
};

class TTOL_OKA_EMP_TAJUENTAPUPCM220620 : public TDAOFactory {
  KVT_CLASS(TTOL_OKA_EMP_TAJUENTAPUPCM220620, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)            // incoming entry
  KVT_COLUNA_INTEGER(CHAVEM220620)     // adjustment
  KVT_COLUNA_INTEGER(REFERENCIA)
  KVT_COLUNA_INTEGER(INCONSISTENTE)
  static TTOL_OKA_EMP_TAJUENTAPUPCM220620* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao = false);
};

}  // namespace escrita
