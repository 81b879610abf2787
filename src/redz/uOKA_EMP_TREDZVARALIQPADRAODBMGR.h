#pragma once
// Totals of a reading by ICMS rate and by ISS rate: the base shared by both tables (screen bindings,
// the item-total manager of the rate, totals of a column, the clean-up of a session).

#include <string>

#include "redz/uOKA_EMP_TREDZDB.h"

namespace escrita {

class TOKA_EMP_TREDZC425PADRAOMGR;

class TOKA_EMP_TREDZVARALIQPADRAOMGR : public TDAOFactoryLancamentoItensRedZ_YKMGR {
  KVT_CLASS(TOKA_EMP_TREDZVARALIQPADRAOMGR, TDAOFactoryLancamentoItensRedZ_YKMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactoryLancamentoItensRedZ_YKMGR)
  ~TOKA_EMP_TREDZVARALIQPADRAOMGR() override;

  bool Inicializa() override;
  bool GravaTemporarioNaBase() override { return true; }
  std::string GetDeleteHugeFileForTpIntegracao() override;
  // The highest order of the loaded rows; 0 here.
  virtual int getUltimaOrdem() { return 0; }

  // The sum of a currency column over the loaded rows (0 without rows); the cursor is put back on the
  // first row. A name that is not a column of the table raises.
  Currency getTotal(const std::string& prCampo);

  TCustomEdit* getCODEMPMGR() const { return FCODEMPMGR; }
  void SetCODEMPMGR(TCustomEdit* prEdit) { FCODEMPMGR = prEdit; }
  TCustomEdit* getCHAVEMGR() const { return FCHAVEMGR; }
  void SetCHAVEMGR(TCustomEdit* prEdit) { FCHAVEMGR = prEdit; }
  // The item-total manager of the rates. One set here is freed with this manager; the one the
  // managers create with themselves belongs to them as a component.
  TOKA_EMP_TREDZC425PADRAOMGR* GetDAORedZC425Aliq() const { return FDAORedZC425Aliq; }
  void SetDAORedZC425Aliq(TOKA_EMP_TREDZC425PADRAOMGR* prDAO);
  bool GetIsSped() const { return FIsSped; }
  void SetIsSped(bool prIsSped) { FIsSped = prIsSped; }
  Currency GetValorLiquido() const { return FValorLiquido; }
  void SetValorLiquido(Currency prValor) { FValorLiquido = prValor; }

  // The condition on a rate column: the rate between single quotes with a decimal point ('17.5').
  static std::string TextoAliquotaSQL(Currency prAliquota);

protected:
  // Set by CreateMgr: the item manager it made (owned as a component, not freed here).
  void SetDAORedZC425AliqProprio(TOKA_EMP_TREDZC425PADRAOMGR* prDAO) {
    FDAORedZC425Aliq = prDAO;
    FLiberaC425Aliq = false;
  }

private:
  TCustomEdit* FCODEMPMGR = nullptr;
  TCustomEdit* FCHAVEMGR = nullptr;
  TOKA_EMP_TREDZC425PADRAOMGR* FDAORedZC425Aliq = nullptr;
  bool FLiberaC425Aliq = false;
  bool FIsSped = false;
  Currency FValorLiquido;
};

}  // namespace escrita
