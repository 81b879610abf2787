#pragma once
// Reductions for Simples Nacional companies: the shared rate-reduction tables per state and
// activity (ICMS) or per city (ISS) and reference month with their bands and calculation views,
// and the company's ICMS base reduction per Simples Nacional base over a range of references.

#include <string>

#include "platform/enlace/servidor/TabelaPadrao.h"
#include "platform/rtl/DateTime.h"

namespace escrita {

class TCustomEdit;
class TEdit_Codigo_Search_KVT;
class TEdit_Date_Padrao_KVT;

// ---- Bands -----------------------------------------------------------------------------------------

class TOKA_TABELAS_TREDFAIXAPADRAODB : public TDAOFactory {
  KVT_CLASS(TOKA_TABELAS_TREDFAIXAPADRAODB, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODRED)
  KVT_COLUNA_INTEGER(CODREDFAIXA)
  KVT_COLUNA_FLOAT(FAIXADE)
  KVT_COLUNA_FLOAT(FAIXAATE)
  KVT_COLUNA_FLOAT(ALIQRED)
};

class TOKA_TABELAS_TREDFAIXAPADRAOSNMGR : public TOKA_TABELAS_TREDFAIXAPADRAODB {
  KVT_CLASS(TOKA_TABELAS_TREDFAIXAPADRAOSNMGR, TOKA_TABELAS_TREDFAIXAPADRAODB)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_TABELAS_TREDFAIXAPADRAODB)
  ~TOKA_TABELAS_TREDFAIXAPADRAOSNMGR() override;

  bool Inicializa() override;
  // Opens the band screen NomeForm with [manager, EditCODRED, EditCOD, EditREFERENCIA, EditIndice].
  virtual void show(TComponent* prOwner);
  // The bands of one reduction table.
  virtual void GetConsulta(int prCod);

  void SetEditCODRED(TCustomEdit* prEdit) { FEditCODRED = prEdit; }
  void SetEditCOD(TEdit_Codigo_Search_KVT* prEdit) { FEditCOD = prEdit; }
  void SetEditIndice(TEdit_Codigo_Search_KVT* prEdit) { FEditIndice = prEdit; }
  void SetEditREFERENCIA(TEdit_Date_Padrao_KVT* prEdit) { FEditREFERENCIA = prEdit; }
  void SetNomeForm(const std::string& prNome) { FNomeForm = prNome; }
  TCustomEdit* GetEditCODRED() const { return FEditCODRED; }
  TEdit_Codigo_Search_KVT* GetEditCOD() const { return FEditCOD; }
  TEdit_Codigo_Search_KVT* GetEditIndice() const { return FEditIndice; }
  TEdit_Date_Padrao_KVT* GetEditREFERENCIA() const { return FEditREFERENCIA; }
  const std::string& GetNomeForm() const { return FNomeForm; }

protected:
  TCustomEdit* FEditCODRED = nullptr;
  TEdit_Codigo_Search_KVT* FEditCOD = nullptr;
  TEdit_Codigo_Search_KVT* FEditIndice = nullptr;
  TEdit_Date_Padrao_KVT* FEditREFERENCIA = nullptr;
  std::string FNomeForm;
};

class TOKA_TABELAS_TREDICMSFAIXASSN : public TOKA_TABELAS_TREDFAIXAPADRAOSNMGR {
  KVT_CLASS(TOKA_TABELAS_TREDICMSFAIXASSN, TOKA_TABELAS_TREDFAIXAPADRAOSNMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_TABELAS_TREDFAIXAPADRAOSNMGR)
};

class TOKA_TABELAS_TREDICMSFAIXASSNMGR : public TOKA_TABELAS_TREDICMSFAIXASSN {
  KVT_CLASS(TOKA_TABELAS_TREDICMSFAIXASSNMGR, TOKA_TABELAS_TREDICMSFAIXASSN)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_TABELAS_TREDICMSFAIXASSN)
  // Memory post mode numbering BDCODREDFAIXA.
  static TOKA_TABELAS_TREDICMSFAIXASSNMGR* CreateMgr(TComponent* prOwner, bool prCad);
  void show(TComponent* prOwner) override;
};

class TOKA_TABELAS_TREDISSFAIXASN : public TOKA_TABELAS_TREDFAIXAPADRAOSNMGR {
  KVT_CLASS(TOKA_TABELAS_TREDISSFAIXASN, TOKA_TABELAS_TREDFAIXAPADRAOSNMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_TABELAS_TREDFAIXAPADRAOSNMGR)
};

class TOKA_TABELAS_TREDISSFAIXASNMGR : public TOKA_TABELAS_TREDISSFAIXASN {
  KVT_CLASS(TOKA_TABELAS_TREDISSFAIXASNMGR, TOKA_TABELAS_TREDISSFAIXASN)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_TABELAS_TREDISSFAIXASN)
  // Memory post mode without a numbered field.
  static TOKA_TABELAS_TREDISSFAIXASNMGR* CreateMgr(TComponent* prOwner, bool prCad);
  void show(TComponent* prOwner) override;
};

// ---- Reduction tables --------------------------------------------------------------------------------

class TOKA_TABELAS_TREDPADRAODB : public TDAOFactory {
  KVT_CLASS(TOKA_TABELAS_TREDPADRAODB, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODRED)
  KVT_COLUNA_INTEGER(REFERENCIA)
};

class TOKA_TABELAS_TREDPADRAOSNMGR : public TOKA_TABELAS_TREDPADRAODB {
  KVT_CLASS(TOKA_TABELAS_TREDPADRAOSNMGR, TOKA_TABELAS_TREDPADRAODB)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_TABELAS_TREDPADRAODB)

  bool Inicializa() override;
  // The calculation view and the state/city column of the tax (set by the tax's class).
  virtual void SetVistaTabelaCalculo() {}
  virtual void SetCampoDescricaoDB() {}
  // Whether another table exists for the state/city and reference (and activity when prAtvSN is
  // above 0); prCodred (when above 0) is the table being edited and does not count.
  virtual bool ExisteUnique(const Variant& prCodred, int prCod, int prRef, const Variant& prAtvSN);
  // Every reduction table of the tax.
  void GetConsulta();
  // The calculation view's rows at reference prRef, by state or city and start of band.
  void GetTabelaCalculoSN(int prRef);

  void SetDAOFaixas(TOKA_TABELAS_TREDFAIXAPADRAOSNMGR* prDAO) { FDAOFaixas = prDAO; }
  TOKA_TABELAS_TREDFAIXAPADRAOSNMGR* GetDAOFaixas() const { return FDAOFaixas; }
  void SetCampoDB(const std::string& prCampo) { FCampoDB = prCampo; }
  const std::string& GetCampoDB() const { return FCampoDB; }
  void SetVistaTabela(const std::string& prVista) { FVistaTabela = prVista; }
  const std::string& GetVistaTabela() const { return FVistaTabela; }

protected:
  TOKA_TABELAS_TREDFAIXAPADRAOSNMGR* FDAOFaixas = nullptr;
  std::string FCampoDB;
  std::string FVistaTabela;
};

class TOKA_TABELAS_TREDICMSSN : public TOKA_TABELAS_TREDPADRAOSNMGR {
  KVT_CLASS(TOKA_TABELAS_TREDICMSSN, TOKA_TABELAS_TREDPADRAOSNMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_TABELAS_TREDPADRAOSNMGR)
  KVT_COLUNA_INTEGER(CODATIVSIMPNAC)
  KVT_COLUNA_INTEGER(CODUF)
  KVT_COLUNA_CURRENCY(VLRDEDUZIR)
};

class TOKA_TABELAS_TREDICMSSNMGR : public TOKA_TABELAS_TREDICMSSN {
  KVT_CLASS(TOKA_TABELAS_TREDICMSSNMGR, TOKA_TABELAS_TREDICMSSN)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_TABELAS_TREDICMSSN)
  // With prCad: on "dmYKCadastro", owning its band manager (DAOFaixas); without: "dmYKConsulta".
  static TOKA_TABELAS_TREDICMSSNMGR* CreateMgr(TComponent* prOwner, bool prCad);
  void SetVistaTabelaCalculo() override;
  void SetCampoDescricaoDB() override;
  // The ICMS tables with the state's acronym and name (not the base's consultation).
  void GetConsulta();
};

class TOKA_TABELAS_TREDISSSN : public TOKA_TABELAS_TREDPADRAOSNMGR {
  KVT_CLASS(TOKA_TABELAS_TREDISSSN, TOKA_TABELAS_TREDPADRAOSNMGR)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_TABELAS_TREDPADRAOSNMGR)
  KVT_COLUNA_INTEGER(CODCID)
};

class TOKA_TABELAS_TREDISSSNMGR : public TOKA_TABELAS_TREDISSSN {
  KVT_CLASS(TOKA_TABELAS_TREDISSSNMGR, TOKA_TABELAS_TREDISSSN)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_TABELAS_TREDISSSN)
  static TOKA_TABELAS_TREDISSSNMGR* CreateMgr(TComponent* prOwner, bool prCad);
  void SetVistaTabelaCalculo() override;
  void SetCampoDescricaoDB() override;
  // The ISS tables with the city's name (not the base's consultation).
  void GetConsulta();
};

// ---- The company's ICMS base reductions ----------------------------------------------------------

class TOKA_EMP_TTABREDBCICMSSN : public TDAOFactory {
  KVT_CLASS(TOKA_EMP_TTABREDBCICMSSN, TDAOFactory)

public:
  KVT_CONSTRUTOR_TABELA(TDAOFactory)
  KVT_COLUNA_INTEGER(CODEMP)
  KVT_COLUNA_INTEGER(CHAVE)
  KVT_COLUNA_INTEGER(CODBASESN)
  KVT_COLUNA_CURRENCY(PERCENTUAL)
  KVT_COLUNA_INTEGER(REFINI)
  // An empty variant writes NULL (open-ended); NULL reads 0.
  void SetREFFIM(const Variant& prValor) { FieldByName("BDREFFIM").SetAsVariant(prValor); }
  int GetREFFIM() { return FieldByName("BDREFFIM").AsInteger(); }
};

class TOKA_EMP_TTABREDBCICMSSNMGR : public TOKA_EMP_TTABREDBCICMSSN {
  KVT_CLASS(TOKA_EMP_TTABREDBCICMSSNMGR, TOKA_EMP_TTABREDBCICMSSN)

public:
  KVT_CONSTRUTOR_TABELA(TOKA_EMP_TTABREDBCICMSSN)
  static TOKA_EMP_TTABREDBCICMSSNMGR* CreateMgr(TComponent* prOwner, bool prCad);
  static TOKA_EMP_TTABREDBCICMSSNMGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);

  // The company's rows with the base's and activity's descriptions.
  void GetConsulta(int prCodEmp);
  // The company's rows in force at the reference.
  void GetConfiguracoes(int prCodEmp, int prRef);
  // Whether another row of the company and base (prChave is the row being edited) overlaps the
  // months of prDataIni..prDataFim (no end date: open-ended).
  bool ExisteConfiguracao(int prCodEmp, int prChave, int prCodBase, TDateTime prDataIni, TDateTime prDataFim);
  // prQtdChave new keys of the company from the application server (the highest of the block).
  int GetChaveServidor(int prCodEmp, int prChave, int prQtdChave);
};

}  // namespace escrita
