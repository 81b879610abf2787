#pragma once
// Referenced fiscal coupons of a C110 row (register C114): the common record and manager, and the
// bindings of incoming (OKA_EMP_TMOVENTCUPREF) and outgoing (OKA_EMP_TMOVSAICUPREF) entries that the
// C110 managers create as their C114 child.

#include "entries/sped/uDAOFactoryInfCom.h"

namespace escrita {

class TOKA_EMP_TMOVCUPREF_PADRAO : public TDAOFactoryInfComMGR {
  KVT_CLASS(TOKA_EMP_TMOVCUPREF_PADRAO, TDAOFactoryInfComMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactoryInfComMGR)

  KVT_COLUNA_INTEGER(ORDEMCUPREF)
  KVT_COLUNA_INTEGER(CODDOCFIS)    // COD_MOD
  KVT_COLUNA_STRING(NRSERCAIXA)    // ECF_FAB: serial number of the coupon machine
  KVT_COLUNA_INTEGER(NUMCAIXA)     // ECF_CX
  KVT_COLUNA_INTEGER(NUMDOC)       // NUM_DOC
  KVT_COLUNA_DATA(DTDOC)           // DT_DOC
};

class TOKA_EMP_TMOVCUPREF_PADRAOMGR : public TOKA_EMP_TMOVCUPREF_PADRAO {
  KVT_CLASS(TOKA_EMP_TMOVCUPREF_PADRAOMGR, TOKA_EMP_TMOVCUPREF_PADRAO)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVCUPREF_PADRAO)

  // "TfrLancamentoCupomFiscalRef" with this manager as its only object.
  void Show(TComponent* prSender) override;
  std::string GetTelaGridImportacao() override;  // "TfrImportacaoGrid_C114"
  void ClickC114(TComponent* prSender, TDAOFactory* prDAOMaster);

  // The query that looks for another coupon reference of the same identification in this manager's
  // table: same company, key (0 when null), C110 order (0 when null), document number, machine
  // serial (quoted) and date (month/day/year); a row being edited (prOrdemCupRef given) is left out.
  std::string RetornaSQLUnique(const Variant& prCodEmp, const Variant& prChave, const Variant& prOrdemIC,
                               const Variant& prOrdemCupRef, const Variant& prNumDoc,
                               const std::string& prNrSerCaixa, TDateTime prDtDoc);
  // Whether such a coupon reference exists (each binding runs the query on a fresh object of its
  // own table).
  virtual bool ExisteUnique(const Variant& prCodEmp, const Variant& prChave, const Variant& prOrdemIC,
                            const Variant& prOrdemCupRef, const Variant& prNumDoc,
                            const std::string& prNrSerCaixa, TDateTime prDtDoc) = 0;

protected:
  // Runs the uniqueness query on a fresh object of class T bound to prTabela (consulting module,
  // table mode) and answers whether it found a row.
  template <class T>
  bool ExisteUniqueEm(const std::string& prTabela, const std::string& prSQL);
};

class TOKA_EMP_TMOVENTCUPREFMGR : public TOKA_EMP_TMOVCUPREF_PADRAOMGR {
  KVT_CLASS(TOKA_EMP_TMOVENTCUPREFMGR, TOKA_EMP_TMOVCUPREF_PADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVCUPREF_PADRAOMGR)

  // OKA_EMP_TMOVENTCUPREF, dataset "tbOKA_EMP_TMOVENTCUPREF"; tpIntegracao with prIntegracao (then
  // the empty import structure with the file's model code and description, BDDOCFIS and
  // BDDESCDOCFIS), else tpMemory numbering "bdORDEMCUPREF"; tree aggregation 2.
  static TOKA_EMP_TMOVENTCUPREFMGR* CreateMGR(TComponent* prOwner, bool prCad, bool prIntegracao = false);

  bool ExisteUnique(const Variant& prCodEmp, const Variant& prChave, const Variant& prOrdemIC,
                    const Variant& prOrdemCupRef, const Variant& prNumDoc, const std::string& prNrSerCaixa,
                    TDateTime prDtDoc) override;
};

class TOKA_EMP_TMOVSAICUPREFMGR : public TOKA_EMP_TMOVCUPREF_PADRAOMGR {
  KVT_CLASS(TOKA_EMP_TMOVSAICUPREFMGR, TOKA_EMP_TMOVCUPREF_PADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVCUPREF_PADRAOMGR)

  // As the incoming binding over OKA_EMP_TMOVSAICUPREF; with prHugeFileForTpIntegracao the session
  // table "TMP_OKA_EMP_TMOVSAICUPREF_TEMP", flushed in packets of 2000 in import mode (no import
  // structure then).
  static TOKA_EMP_TMOVSAICUPREFMGR* CreateMGR(TComponent* prOwner, bool prCad, bool prIntegracao = false,
                                             bool prHugeFileForTpIntegracao = false);

  bool ExisteUnique(const Variant& prCodEmp, const Variant& prChave, const Variant& prOrdemIC,
                    const Variant& prOrdemCupRef, const Variant& prNumDoc, const std::string& prNrSerCaixa,
                    TDateTime prDtDoc) override;
};

}  // namespace escrita
