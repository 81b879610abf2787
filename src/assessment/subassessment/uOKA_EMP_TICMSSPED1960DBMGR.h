#pragma once
// The generated fiscal-incentive registers 1960, 1970, 1975 and 1980 (OKA_EMP_TICMSSPED1960 ...): a
// completion step of the SPED ICMS assessment that evaluates the formulas of the register's quadro
// type (147 to 150) once for every sub-assessment the company's incentive configuration declares in
// force at the reference, when its SPED ICMS parameter set exports the incentive registers. 1975
// is evaluated once per ICMS rate band (3.5, 6, 8, 10), field 1 of each set being the band. The rows
// an earlier run wrote for the company, period and reference are replaced.

#include <string>
#include <vector>

#include "assessment/subassessment/uPlanilhaICMSSPEDPadrao.h"

namespace escrita {

class TOKA_EMP_TICMSSPED_PADRAO : public TPlanilhaICMSSPEDPadraoMGR {
  KVT_CLASS(TOKA_EMP_TICMSSPED_PADRAO, TPlanilhaICMSSPEDPadraoMGR)

 public:
  KVT_CONSTRUTOR_TABELA(TPlanilhaICMSSPEDPadraoMGR)
  KVT_COLUNA_INTEGER(CODQICMSSPED)
  KVT_COLUNA_INTEGER(CODSUBAPU)

  bool Inicializa() override;
  // The active formulas of the register's quadro type of the configuration, valid in prReferencia
  // (0: any), by field number.
  std::string GetFormulasCompletaCalculo(int prConfiguracao) override;
  std::string GetFormulasCompletaCalculo(int prConfiguracao, int prReferencia) override;
  // The run for company Emp and reference Ref with the formulas the engine loaded on the parser's
  // completion formulas (prValidacao is not used). A formula error carries "Quadro q Campo n: ".
  virtual void CalculaCompletaCalculo(TParserFormulaKVT* prParser, int Conf, int Emp, int Ref,
                                      TTipoPerApuracao prPerApu, TDateTime prDtIni, TDateTime prDtFim,
                                      const std::string& prWhereEmp, bool prValidacao);
  void GravaResultCompletaCalculo(TParserFormulaKVT*) {}
  // The row of the current field and value (company, period, reference, field, value rounded to
  // four places), with the sub-assessment, the quadro and the register's own columns; posted.
  void Gravar() override;
  // The sub-assessments of the configuration table in force for the company at the reference
  // (distinct, by code), none when its parameter set does not export the incentive registers.
  std::vector<int> SubApuracoesVigentes(int prEmp, int prRef);

  int GetCALC_CODSUBAPU() const { return FCALC_CODSUBAPU; }
  const std::string& GetCODTIPOQDR() const { return FCODTIPOQDR; }
  const std::string& GetNomeTabela() const { return FNomeTabela; }

 protected:
  // The register's own columns of the row being written (1975: the rate band).
  virtual void GravaColunasRegistro() {}
  // Evaluates every loaded formula for every sub-assessment, writing one row each; with prBanda, the
  // formula of field 1 is replaced by the band's number.
  void CalculaSubApuracoes(TParserFormulaKVT* prParser, const std::string& prBanda = std::string());

  std::string FCODTIPOQDR;  // the register's quadro type
  std::string FNomeTabela;  // the configuration table of its sub-assessments
  int FCALC_CODSUBAPU = 0;
  int FCALC_CODQUADRO = 0;
  Currency FCALC_ALIQICMS;
};

#define KVT_REGISTRO_INCENTIVO_MGR(Reg)                                                                   \
  class TOKA_EMP_TICMSSPED##Reg##MGR : public TOKA_EMP_TICMSSPED_PADRAO {                                \
    KVT_CLASS(TOKA_EMP_TICMSSPED##Reg##MGR, TOKA_EMP_TICMSSPED_PADRAO)                                   \
                                                                                                          \
   public:                                                                                                \
    KVT_CONSTRUTOR_TABELA(TOKA_EMP_TICMSSPED_PADRAO)                                                      \
    ~TOKA_EMP_TICMSSPED##Reg##MGR() override { SetInconsistencia(nullptr); }                              \
    /* "tbOKA_EMP_TICMSSPED<reg>" on "dmYKEmpresaCadastro" (prCad) or "dmYKEmpresaConsulta", post mode \
       0; CreateMgrFirst0 with post mode 3. */                                                            \
    static TOKA_EMP_TICMSSPED##Reg##MGR* CreateMgr(TComponent* prOwner, bool prCad);                     \
    static TOKA_EMP_TICMSSPED##Reg##MGR* CreateMgrFirst0(TComponent* prOwner, bool prCad);               \
    bool Inicializa() override;

KVT_REGISTRO_INCENTIVO_MGR(1960)
};

KVT_REGISTRO_INCENTIVO_MGR(1970)
};

KVT_REGISTRO_INCENTIVO_MGR(1975)
  KVT_COLUNA_CURRENCY(ALIQICMS)
  void GravaColunasRegistro() override;
  // The base run once per rate band of cFaixaAliq, after one removal of the earlier rows.
  void CalculaCompletaCalculo(TParserFormulaKVT* prParser, int Conf, int Emp, int Ref, TTipoPerApuracao prPerApu,
                              TDateTime prDtIni, TDateTime prDtFim, const std::string& prWhereEmp,
                              bool prValidacao) override;
};

KVT_REGISTRO_INCENTIVO_MGR(1980)
};

#undef KVT_REGISTRO_INCENTIVO_MGR

}  // namespace escrita
