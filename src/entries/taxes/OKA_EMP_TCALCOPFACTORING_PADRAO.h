#pragma once
// Factoring operations of entries: the company's agreements (OKA_EMP_TCADFACORING) and the base
// of the per-kind calculation managers (one row per entry: gross credit, IOF, fees, net value).

#include <optional>
#include <string>
#include <vector>

#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/kvt/dao/TextoSQL.h"

namespace escrita {

class TOKA_EMP_TCADFACORING : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TCADFACORING, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(ORDEM)
  KVT_COLUNA_DATA(DATAINI)
  KVT_COLUNA_DATA(DATAFIM)  // 0: open
  KVT_COLUNA_INTEGER(CODTER)
  KVT_COLUNA_STRING(AGRUPARCNPJ)
  void SetAGRUPARCNPJ_Bool(bool prValor) { SetAGRUPARCNPJ(prValor ? "TRUE" : "FALSE"); }
  bool GetAGRUPARCNPJ_Bool() { return FieldByName("BDAGRUPARCNPJ").AsBoolean(); }
  KVT_COLUNA_INTEGER(MOVIMENTO)  // 0 acquisition, 1 revenue, 2 both
  KVT_COLUNA_INTEGER(IOF)        // 0..2 percentage kinds, 3..5 amount kinds
  KVT_COLUNA_CURRENCY(PERCENTUAL)

  // Captions of the movement and IOF kinds ("" for other codes).
  static std::string GetDescricaoMovimento(int prMovimento);
  static std::string GetDescricaoIOF(int prIOF);
};

class TOKA_EMP_TCADFACORINGMGR : public TOKA_EMP_TCADFACORING {
  KVT_CLASS(TOKA_EMP_TCADFACORINGMGR, TOKA_EMP_TCADFACORING)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TCADFACORING)

  // Table OKA_EMP_TCADFACORING, dataset "tbOKA_EMP_TCADFACORING"; CreateMgrFirst0: structure only.
  static TOKA_EMP_TCADFACORINGMGR* CreateMgr(TComponent* prOwner, bool prCad);
  static TOKA_EMP_TCADFACORINGMGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
  bool Inicializa() override;
  // A new agreement number from the application server (the highest of a block of prQtdChave).
  int GetChaveServidor(int prCodEmp, int prChave, int prQtdChave);
  // The agreements meeting the condition (every one when it is empty), movement and IOF kinds as
  // captions, with the participant's CNPJ and its name at the current reference.
  void GetFACTORING(const TTextoSQL& prWhere = TTextoSQL());
};

class TOKA_EMP_TCALCOPFACTORING_PADRAO : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TCALCOPFACTORING_PADRAO, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)

  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_CURRENCY(TTBRUTOCRED)
  KVT_COLUNA_CURRENCY(IOF)
  KVT_COLUNA_CURRENCY(TARIFAS)
  KVT_COLUNA_CURRENCY(VLRLIQUIDO)
};

class TOKA_EMP_TCALCOPFACTORING_PADRAOMGR : public TOKA_EMP_TCALCOPFACTORING_PADRAO {
  KVT_CLASS(TOKA_EMP_TCALCOPFACTORING_PADRAOMGR, TOKA_EMP_TCALCOPFACTORING_PADRAO)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TCALCOPFACTORING_PADRAO)

  bool Inicializa() override;
  TOKA_EMP_TCADFACORINGMGR* GetDaoCadFac() const { return FDaoCadFac; }

  // Opens the kind's screen (base: nothing).
  virtual void AbreTela(TComponent* prSender, const std::vector<TObject*>& prObjetos);
  void Show(TComponent* prSender);

  // Whether an agreement of the company applies to the participant at the date, for the movement
  // (a CNPJ root shared by grouped agreements must not be empty):
  // prMovDemais is the operation indicator of an other-document entry, prMovSer the item index of
  // a service entry's movement choice; without either the movement never matches. Leaves
  // FDaoCadFac on the agreement found.
  bool Periodo_Terceiro_Valido(int prCodEmp, int prCodTer, const std::optional<std::string>& prMovDemais,
                               const std::optional<int>& prMovSer, TDateTime prData);
  // The IOF of a value under the agreement FDaoCadFac stands on: the registered amount for the
  // amount kinds (3 and above), else percentage × value / 100 rounded once to four decimals,
  // halves to even.
  Currency Valor_IOF(Currency prVlrContab);
  // prCNPJ trimmed, prPosFim characters from position prPosIni.
  static std::string TamString(const std::string& prCNPJ, int prPosIni, int prPosFim);

private:
  TOKA_EMP_TCADFACORINGMGR* FDaoCadFac = nullptr;  // owned (component child)
};

// Factoring operation values of a service entry (one row per entry). Other units find it among the
// entry's aggregated objects by its class name.
class TOKA_EMP_TCALCOPFACTORING_SERMGR : public TOKA_EMP_TCALCOPFACTORING_PADRAOMGR {
  KVT_CLASS(TOKA_EMP_TCALCOPFACTORING_SERMGR, TOKA_EMP_TCALCOPFACTORING_PADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TCALCOPFACTORING_PADRAOMGR)
  // Table OKA_EMP_TCALCOPFACTORING_SER, dataset "tbOKA_EMP_TCALCOPFACTORING_SER"; CreateMgrFirst0:
  // structure only.
  static TOKA_EMP_TCALCOPFACTORING_SERMGR* CreateMgr(TComponent* prOwner, bool prCad);
  static TOKA_EMP_TCALCOPFACTORING_SERMGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);
  bool Inicializa() override;
  // The host screen "TfrCalcOPFactoring" with the objects given, owned by prSender.
  void AbreTela(TComponent* prSender, const std::vector<TObject*>& prObjetos) override;
};

}  // namespace escrita
