#pragma once
// IBS/CBS rows of entry items (OKA_EMP_TMOVENT_IBSCBS, OKA_EMP_TMOVSAI_IBSCBS, OKA_EMP_TMOVSER_IBSCBS):
// the managers of the three tables and the writer the document importers fill value by value.

#include <map>
#include <string>
#include <vector>

#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"

namespace escrita {

class TOKA_EMP_TMOV_IBSCBS_PADRAOMGR : public TDAOFactoryLancamentoItens_YKMGR {
  KVT_CLASS(TOKA_EMP_TMOV_IBSCBS_PADRAOMGR, TDAOFactoryLancamentoItens_YKMGR)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactoryLancamentoItens_YKMGR)
  // An object for ad-hoc SQL.
  static TOKA_EMP_TMOV_IBSCBS_PADRAOMGR* CreateMgr(TComponent* prOwner);
  bool Inicializa() override;

  void Show(TComponent* prSender);
  static void ShowGridImportacao(TComponent* prSender, TDAOFactory* prDaoIBS_CBS, TDAOFactory* prDaoItem);
  static void ShowGridImportacaoSer(TComponent* prSender, TDAOFactory* prDaoIBS_CBS, TDAOFactory* prDaoItem);

protected:
  void ShowTela(TComponent* prSender, const std::string& prTela);
};

class TOKA_EMP_TMOVENT_IBSCBSMGR : public TOKA_EMP_TMOV_IBSCBS_PADRAOMGR {
  KVT_CLASS(TOKA_EMP_TMOVENT_IBSCBSMGR, TOKA_EMP_TMOV_IBSCBS_PADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOV_IBSCBS_PADRAOMGR)
  static TOKA_EMP_TMOVENT_IBSCBSMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao, bool prMem);
};

class TOKA_EMP_TMOVSER_IBSCBSMGR : public TOKA_EMP_TMOV_IBSCBS_PADRAOMGR {
  KVT_CLASS(TOKA_EMP_TMOVSER_IBSCBSMGR, TOKA_EMP_TMOV_IBSCBS_PADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOV_IBSCBS_PADRAOMGR)
  static TOKA_EMP_TMOVSER_IBSCBSMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao, bool prMem);
  void ShowSer(TComponent* prSender) { ShowTela(prSender, "TfrLancamentoSerIBSCBS"); }
};

class TOKA_EMP_TMOVSAI_IBSCBSMGR : public TOKA_EMP_TMOV_IBSCBS_PADRAOMGR {
  KVT_CLASS(TOKA_EMP_TMOVSAI_IBSCBSMGR, TOKA_EMP_TMOV_IBSCBS_PADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TMOV_IBSCBS_PADRAOMGR)
  static TOKA_EMP_TMOVSAI_IBSCBSMGR* CreateMgr(TComponent* prOwner, bool prCad, bool prIntegracao, bool prMem);
  // The staged rows already are in the session table; the exits commit copies them.
  bool GravaTemporarioNaBase() override { return true; }
  std::string GetDeleteHugeFileForTpIntegracao() override { return ""; }
  void GetInconsistenciaHugeFile(TInconsistencias_KVT* prLista) override;
};

#define ESCRITA_IBSCBS_MOEDA(N) \
  void Set##N##Lay(Currency p) { SetMoedaLay(#N, p); }

// Kinds of the writer's values.
enum TTipoValorIBSCBS : int { tvIBSCBSInteiro, tvIBSCBSMoeda, tvIBSCBSTexto };

// Copies the values of one IBS/CBS row into the manager by name (InicianizaVariaveis, the Set…Lay
// values, SetRegistro). Each value goes to the column "BD" + its name when the table has one.
class TImportacaoMovIBSCBS : public TComponent {
  KVT_CLASS(TImportacaoMovIBSCBS, TComponent)

public:
  struct TPropriedadeIBSCBS {
    const char* Nome;  // the property, without "Lay"
    TTipoValorIBSCBS Tipo;
  };
  // Every value of the writer with its kind (the column is "BD" + Nome).
  static const std::vector<TPropriedadeIBSCBS>& Propriedades();

  explicit TImportacaoMovIBSCBS(TComponent* prOwner);
  ~TImportacaoMovIBSCBS() override;

  void InicianizaVariaveis();
  void SetRegistro();
  void SetIsSaida(bool p) { FIsSaida = p; }
  bool GetIsSaida() const { return FIsSaida; }
  void SetOKA_EMP_TMOV_IBSCBS_PADRAOMGR(TOKA_EMP_TMOV_IBSCBS_PADRAOMGR* p);
  // The rows go to a manager the caller owns (an aggregate of its item manager): the writer's own
  // is freed and the handed one never is.
  void SetOKA_EMP_TMOV_IBSCBS_PADRAOMGREmprestado(TOKA_EMP_TMOV_IBSCBS_PADRAOMGR* p);
  TOKA_EMP_TMOV_IBSCBS_PADRAOMGR* GetOKA_EMP_TMOV_IBSCBS_PADRAOMGR() const { return FDAO; }

  // Values by property name (with or without the "Lay" ending); an unknown name raises.
  void SetInteiroLay(const std::string& prNome, int prValor);
  void SetMoedaLay(const std::string& prNome, Currency prValor);
  void SetTextoLay(const std::string& prNome, const std::string& prValor);

  void SetCODEMPLay(int p) { SetInteiroLay("CODEMP", p); }
  void SetCHAVELay(int p) { SetInteiroLay("CHAVE", p); }
  void SetORDEMLay(int p) { SetInteiroLay("ORDEM", p); }
  void SetORDEMLANLay(int p) { SetInteiroLay("ORDEMLAN", p); }
  void SetCCLASSTRIBLay(int p) { SetInteiroLay("CCLASSTRIB", p); }
  void SetCSTLay(int p) { SetInteiroLay("CST", p); }
  void SetCOD_CRED_PRESLay(int p) { SetInteiroLay("COD_CRED_PRES", p); }
  void SetINDOPLay(int p) { SetInteiroLay("INDOP", p); }
  void SetLOCALIDADELay(int p) { SetInteiroLay("LOCALIDADE", p); }
  void SetIBS_COD_CRED_PRESLay(const std::string& p) { SetTextoLay("IBS_COD_CRED_PRES", p); }
  void SetCBS_COD_CRED_PRESLay(const std::string& p) { SetTextoLay("CBS_COD_CRED_PRES", p); }
  void SetUSOCONSUMOLay(const std::string& p) { SetTextoLay("USOCONSUMO", p); }
  ESCRITA_IBSCBS_MOEDA(BASECALCULO)
  ESCRITA_IBSCBS_MOEDA(IBS_UF_ALIQ_VIGENTE)
  ESCRITA_IBSCBS_MOEDA(IBS_MUN_ALIQ_VIGENTE)
  ESCRITA_IBSCBS_MOEDA(CBS_ALIQ_VIGENTE)
  ESCRITA_IBSCBS_MOEDA(IBS_UF_REDUCAO)
  ESCRITA_IBSCBS_MOEDA(IBS_MUN_REDUCAO)
  ESCRITA_IBSCBS_MOEDA(CBS_REDUCAO)
  ESCRITA_IBSCBS_MOEDA(IBS_UF_ALIQ_APLICADA)
  ESCRITA_IBSCBS_MOEDA(IBS_MUN_ALIQ_APLICADA)
  ESCRITA_IBSCBS_MOEDA(CBS_ALIQ_APLICADA)
  ESCRITA_IBSCBS_MOEDA(IBS_UF_ALIQ_DIF)
  ESCRITA_IBSCBS_MOEDA(IBS_MUN_ALIQ_DIF)
  ESCRITA_IBSCBS_MOEDA(CBS_ALIQ_DIF)
  ESCRITA_IBSCBS_MOEDA(IBS_UF_DIFERIMENTO)
  ESCRITA_IBSCBS_MOEDA(IBS_MUN_DIFERIMENTO)
  ESCRITA_IBSCBS_MOEDA(CBS_DIFERIMENTO)
  ESCRITA_IBSCBS_MOEDA(IBS_UF_DEVOLVIDO)
  ESCRITA_IBSCBS_MOEDA(IBS_MUN_DEVOLVIDO)
  ESCRITA_IBSCBS_MOEDA(CBS_DEVOLVIDO)
  ESCRITA_IBSCBS_MOEDA(IBS_UF_VALOR)
  ESCRITA_IBSCBS_MOEDA(IBS_MUN_VALOR)
  ESCRITA_IBSCBS_MOEDA(CBS_VALOR)
  ESCRITA_IBSCBS_MOEDA(IBS_CRED_PRES_ALIQ)
  ESCRITA_IBSCBS_MOEDA(CBS_CRED_PRES_ALIQ)
  ESCRITA_IBSCBS_MOEDA(IBS_CRED_PRES_VALOR)
  ESCRITA_IBSCBS_MOEDA(CBS_CRED_PRES_VALOR)
  ESCRITA_IBSCBS_MOEDA(IBS_CRED_PRES_SUSP)
  ESCRITA_IBSCBS_MOEDA(CBS_CRED_PRES_SUSP)

protected:
  bool FIsSaida = false;

private:
  TOKA_EMP_TMOV_IBSCBS_PADRAOMGR* FDAO = nullptr;  // owned unless FDAOEmprestado
  bool FDAOEmprestado = false;
  std::map<std::string, int> FInteiros;
  std::map<std::string, Currency> FMoedas;
  std::map<std::string, std::string> FTextos;
};

class TImportacaoMovIBSCBSEnt : public TImportacaoMovIBSCBS {
  KVT_CLASS(TImportacaoMovIBSCBSEnt, TImportacaoMovIBSCBS)

public:
  explicit TImportacaoMovIBSCBSEnt(TComponent* prOwner);
};

class TImportacaoMovIBSCBSSai : public TImportacaoMovIBSCBS {
  KVT_CLASS(TImportacaoMovIBSCBSSai, TImportacaoMovIBSCBS)

public:
  explicit TImportacaoMovIBSCBSSai(TComponent* prOwner);
};

class TImportacaoMovIBSCBSSer : public TImportacaoMovIBSCBS {
  KVT_CLASS(TImportacaoMovIBSCBSSer, TImportacaoMovIBSCBS)

public:
  explicit TImportacaoMovIBSCBSSer(TComponent* prOwner);
};

}  // namespace escrita
