#pragma once
// IVA rows of incoming items (OKA_EMP_TMOVENT_IVA): the screen's totals, the product value per rate,
// and the C195 observation, its IVA trace row and the C197 adjustment of a row written as statements
// the host runs after posting the entry (each line marked "/*InsIVASP*/").

#include <string>

#include "platform/enlace/servidor/TabelaPadrao.h"

namespace escrita {

class TCustomEdit;
class TStringList;
class TOKA_EMP_TC195PADRAOMGR;

class TOKA_EMP_TMOVENT_IVA : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TMOVENT_IVA, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  bool Inicializa() override;
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(ORDEM)
  KVT_COLUNA_INTEGER(ORDEMIVA)
  KVT_COLUNA_FLOAT(ALIQINTERNA)
  KVT_COLUNA_FLOAT(VALPROD)
  KVT_COLUNA_FLOAT(ALIQIVA)
  KVT_COLUNA_FLOAT(BASECALC)
  KVT_COLUNA_FLOAT(ICMSDEST)
  KVT_COLUNA_FLOAT(ICMSRECOLHER)
  KVT_COLUNA_VARIANT(CODREC)
  KVT_COLUNA_DATA(DATAREC)
  Currency GetVLRREC() { return Currency(FieldByName("BDVLRREC").AsFloat()); }
  void SetVLRREC(Currency prValor) { FieldByName("BDVLRREC").SetAsCurrency(prValor); }
};

class TOKA_EMP_TMOVENT_IVAMGR : public TOKA_EMP_TMOVENT_IVA {
  KVT_CLASS(TOKA_EMP_TMOVENT_IVAMGR, TOKA_EMP_TMOVENT_IVA)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOVENT_IVA)
  ~TOKA_EMP_TMOVENT_IVAMGR() override;
  static TOKA_EMP_TMOVENT_IVAMGR* CreateMgr(TComponent* prOwner, bool prCad);
  bool Inicializa() override;

  void SetCODEMPMGR(TCustomEdit* p) { FCODEMPMGR = p; }
  void SetCHAVEMGR(TCustomEdit* p) { FCHAVEMGR = p; }
  void SetORDEMMGR(TCustomEdit* p) { FORDEMMGR = p; }
  void SetVLRCONTABMGR(TCustomEdit* p) { FVLRCONTABMGR = p; }
  void SetDaoProdutoMGR(TDAOFactory* p) { FDaoProduto = p; }
  TCustomEdit* getCODEMPMGR() const { return FCODEMPMGR; }
  TCustomEdit* getCHAVEMGR() const { return FCHAVEMGR; }
  TCustomEdit* getORDEMMGR() const { return FORDEMMGR; }
  TCustomEdit* getVLRCONTABMGR() const { return FVLRCONTABMGR; }
  TDAOFactory* getDaoProdutoMGR() const { return FDaoProduto; }
  void SetDAOC195(TOKA_EMP_TC195PADRAOMGR* p) { FDAOC195 = p; }
  void SetScriptsAuxiliaresAfterPost(TStringList* p) { FScripts = p; }
  void SetOrdemC195(int p) { FOrdemC195 = p; }
  void SetOrdemC197(int p) { FOrdemC197 = p; }
  void SetLancarC195(bool p) { FLancarC195 = p; }

  void CarregaDadosItemLancamento(TCustomEdit* prCodEmp, TCustomEdit* prChave, TCustomEdit* prOrdem,
                                  TCustomEdit* prVlrContab);
  void Show();

  Currency GetTotais(const std::string& prCampo, int prOrdemIVA);
  Currency GetTotBaseCalc() { return GetTotais("BDBASECALC", 0); }
  Currency GetTotICMSDestacado() { return GetTotais("BDICMSDEST", 0); }
  Currency GetTotICMSRecolher() { return GetTotais("BDICMSRECOLHER", 0); }
  Currency GetTotValProd(int prOrdemIVA) { return GetTotais("BDVALPROD", prOrdemIVA); }
  Currency GetValorProduto(double prAliquota, Currency prVlrContab);
  bool ProdutoLancado();

  void LancarC197(const std::string& prCodAjuste, int prTipo, double prBase, double prOutrosValores,
                  double prAliquota);
  void LimpaScriptsAuxiliaresAfterPost(const std::string& prMarcador);

private:
  TCustomEdit* FCODEMPMGR = nullptr;
  TCustomEdit* FCHAVEMGR = nullptr;
  TCustomEdit* FORDEMMGR = nullptr;
  TCustomEdit* FVLRCONTABMGR = nullptr;
  TDAOFactory* FDaoProduto = nullptr;
  TStringList* FScripts = nullptr;
  TOKA_EMP_TC195PADRAOMGR* FDAOC195 = nullptr;
  int FOrdemC195 = 0;
  int FOrdemC197 = 0;
  bool FLancarC195 = true;
};

}  // namespace escrita
