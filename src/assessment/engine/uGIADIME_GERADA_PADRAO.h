#pragma once
// The state ICMS declaration worksheet (GIA of each state, DIME): header with configuration and
// rectifying flag, result rows and per-nature rows, the run limited to a state's companies, the
// nature pass, and the posting of the assessed values (debits and credits, totals per CFOP with
// presumed credit, compensation, funds) with its re-posting.

#include <string>
#include <vector>

#include "assessment/engine/uGIA_PADRAO.h"

namespace escrita {

class TCheckBox;
class TCustomEdit;

class TGIAGERADA_NATUREZAS_PADRAO : public TGIA_PADRAOMGR {
  KVT_CLASS(TGIAGERADA_NATUREZAS_PADRAO, TGIA_PADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TGIA_PADRAOMGR)

  KVT_COLUNA_INTEGER(CODNAT)
  KVT_COLUNA_INTEGER(NUMCAMPO)
  KVT_COLUNA_CURRENCY(VALOR)
  KVT_COLUNA_INTEGER(PREFIXONAT)
};

class TGIAGERADA_NATUREZAS_PADRAOMGR : public TGIAGERADA_NATUREZAS_PADRAO {
  KVT_CLASS(TGIAGERADA_NATUREZAS_PADRAOMGR, TGIAGERADA_NATUREZAS_PADRAO)

public:
  KVT_CONSTRUTOR_TABELA(TGIAGERADA_NATUREZAS_PADRAO)

  bool Inicializa() override;
  // Sets the member's quadro column from FQuadro (nothing in the base).
  virtual void SetQuadro();
  // The quadro column of the rows ("bdCODQUADRO" in the base).
  virtual std::string GetCampoQuadro();
  // The query of the nature formulas of a configuration (the member's; empty: none).
  virtual std::string GetFormulasCompletaCalculo(int prConfiguracao);
  // Header key (edit the row of the key when it exists, else append), nature, field, the value added
  // to the row's, the nature's four-digit CFOP, the quadro; posts.
  void Gravar() override;
  // Whether the row of period code, company, reference, nature, quadro and field exists (positioned).
  bool ExisteRegistro() override;
  // Opens the nature formulas on the parser's FDAOFormulasSec; formulas may refer to fields.
  void SetCarregaFormulasCompletaCalculo(TParserFormulaKVT* prParser, int prConfiguracao);
  // The nature pass: each nature formula's rows of the company and reference, added per nature.
  void CalculaCompletaCalculo(TParserFormulaKVT* prParser, int prConfiguracao, int prEmpresa, int prReferencia,
                              TTipoPerApuracao prPerApu, TDateTime prDtIni, TDateTime prDtFim,
                              const std::string& prWhereEmp);
  // Writes the rows one nature formula left in the parser's FDAOMultiLan.
  void GravaResultCompletaCalculo(TParserFormulaKVT* prParser);

  void SetCriaParser() override {}
  void SetNomeCampoTabela() override {}

protected:
  int FNatAtu = 0;
  int FQuadro = 0;
};

class TGIADIME_GERADA_PADRAO : public TGIA_PADRAOMGR {
  KVT_CLASS(TGIADIME_GERADA_PADRAO, TGIA_PADRAOMGR)

public:
  KVT_CONSTRUTOR_TABELA(TGIA_PADRAOMGR)

  KVT_COLUNA_INTEGER(CODCONF)
  KVT_COLUNA_STRING(RETIFICADORA)
};

class TGIADIME_GERADA_PADRAOMGR : public TGIADIME_GERADA_PADRAO {
  KVT_CLASS(TGIADIME_GERADA_PADRAOMGR, TGIADIME_GERADA_PADRAO)

public:
  KVT_CONSTRUTOR_TABELA(TGIADIME_GERADA_PADRAO)

  bool Inicializa() override;
  // The result-row and per-nature managers (owned from here on; members create them in CreateMgr).
  void SetDAOGIAGERREG(TGIAGERADA_REG_PADRAOMGR* prDAO);
  void SetDAOGIAGERNAT(TGIAGERADA_NATUREZAS_PADRAOMGR* prDAO);
  TGIAGERADA_REG_PADRAOMGR* GetDAOGIAGERREG() const { return FDAOGIAGERREG; }
  TGIAGERADA_NATUREZAS_PADRAOMGR* GetDAOGIAGERNAT() const { return FDAOGIAGERNAT; }
  // Screen controls read by the run (handed, not owned).
  void SetRetificadora(TCheckBox* prCheckBox) { FRetificadora = prCheckBox; }
  void SetContador(TCustomEdit* prEdit) { FContador = prEdit; }
  void SetEdUF(TCustomEdit* prEdit) { FedUF = prEdit; }

  // The base parser, evaluating state ICMS.
  void SetCriaParser() override;
  // The header save, then BDCODCONF and, with a rectifying check box, BDRETIFICADORA 'TRUE'/'FALSE'.
  void Gravar() override;
  // " (tcid.bdCODUF = n) " when the state edit holds a code above 0, else the engine's.
  std::string GetWhereAuxSelectVariasEmp() override;
  // Reads the company's integration kinds, writes the header, opens the result and nature rows.
  void CalculaValoresIniciais() override;
  void CalculaPrincipal() override;
  // The engine's, then one result row (quadro from the formula row).
  void GravaResult() override;
  // In the engine's posting step: posts the assessed values when the company posts ICMS from the
  // assessment.
  bool OnLine() override;
  // Confirms the result rows (or discards them after an accounting error), then the nature pass
  // unless the posting per CFOP ran it, and the member's additional quadros.
  void CompletaCalculo() override;
  // The state abbreviation of the declaration (empty: DIME).
  virtual std::string GetUF();
  // The member's additional quadro passes, after the nature pass (nothing in the base).
  virtual void CalculaQuadrosAdicionais();

  // ---- posting of assessed values ----
  void ExecutaContabilizacao(bool prCarregarContas, int prTIPOINTICMS);
  virtual void ContabilizaTotCFOP(bool prCarregarContas);
  void ContabilizaTotCFOPLanc(int prCODQ, int prNUMCAMPO, bool prEntrada, TipoLanOnline prTipoLanOnline,
                              const std::string& prForm);
  void ContabilizaCompensacao(bool prCarregarContas);
  // Whether the period is posted by the SPED assessment: accounts prepared for the company's state.
  bool FazApuracaoSped(TDateTime prDataLancamento);
  // The sum of the result rows of the fields linked to an accounting item.
  virtual Currency GetNumCampoQuadro(int prNumItemOnline);
  // The formula name of a posting: "NAME(uf.conf)", or "NAME(uf.)" without configuration.
  std::string GetFormulaGiaDime(const std::string& prBase);
  int GetPlanoOnline() const override;

  // ---- re-posting ----
  bool FoiCriadoProcessoRecontabiliza() override { return true; }
  bool ReContabiliza(TDateTime prDataIni, TDateTime prDataFim, int prNovoPlano, int prEmpresa,
                     TInconsistencias_KVT* prLista) override;
  using TGIADIME_GERADA_PADRAO::GetScriptDeleteIntermediarios;
  // The statement deleting the company's link rows from the reference of prDataInicial (up to that
  // of prDataFinal when given); none when the new plan's kind is -2 or -5 (the period is not
  // re-posted, so its postings stay).
  std::vector<std::string> GetScriptDeleteIntermediarios(TDateTime prDataInicial, TDateTime prDataFinal,
                                                         int prPlanoNovo, int prEmpresa);

  bool GetContabilizarTotCFOP() const { return FContabilizarTotCFOP; }

  int FCODQENT = 0, FNUMCAMPOENT = 0, FCODQSAI = 0, FNUMCAMPOSAI = 0;
  int FFCPDESTENT = 0, FDIFALDESTENT = 0, FDIFALREMENT = 0, FFCPDESTSAI = 0, FDIFALDESTSAI = 0, FDIFALREMSAI = 0;
  int FCODPLANOONLINE = 0;
  int FCODCONFICMSSPED = 0;

protected:
  // BDTIPOINTICMS of an on-line plan.
  int GetTipoIntICMSPlano(int prPlano);
  // Runs the nature pass over the company and reference with the header's parser.
  void ExecutaPassoNaturezas();
  // Quadro column of the result and nature rows: BDCODQDIME for the DIME, BDCODQUADRO otherwise.
  std::string GetCampoQuadroResultado();
  // A column of the header, result and per-nature keys beside period code, company and reference (the
  // assessment type of a state's GIA), by which a re-posting walks the calculations one by one; empty:
  // none. The re-posting hands the member each calculation's value before posting it.
  virtual std::string GetColunaChaveAdicional() { return ""; }
  virtual void SetChaveAdicionalReContabiliza(int /*prValor*/) {}

  TGIAGERADA_REG_PADRAOMGR* FDAOGIAGERREG = nullptr;        // owned
  TGIAGERADA_NATUREZAS_PADRAOMGR* FDAOGIAGERNAT = nullptr;  // owned
  TCheckBox* FRetificadora = nullptr;                       // handed
  TCustomEdit* FContador = nullptr;                         // handed
  TCustomEdit* FedUF = nullptr;                             // handed
  bool FContabilizarTotCFOP = false;
  bool FReContabiliza = false;
};

}  // namespace escrita
