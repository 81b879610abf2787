#include "assessment/subassessment/uOKA_EMP_TICMSSPED1960DBMGR.h"

#include <memory>

#include "assessment/subassessment/uOKA_BASE_TCONFICMSSPEDDBMGR.h"
#include "platform/kvt/dao/ParserFormulaKVT.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uOKA_EMP_TICMSSPED1960DBMGR_ {

// The ICMS rate bands of register 1975, in order, as their formula text and value.
struct TFaixaAliq {
  const char* Texto;
  int64_t Valor10000;  // the rate x 10000
};
constexpr TFaixaAliq cFaixaAliq[] = {{"3.5", 35000}, {"6", 60000}, {"8", 80000}, {"10", 100000}};

template <class T>
T* CriaRegistroIncentivo(TComponent* prOwner, const std::string& prTabela, bool prCad, TTypePost prPost) {
  TLigacaoTabela l = LigacaoTabela(prTabela, prCad, false, false, "", "tb" + prTabela);
  l.TypePost = prPost;
  return CriaMgrTabela<T>(prOwner, l);
}

}  // namespace uOKA_EMP_TICMSSPED1960DBMGR_

using namespace uOKA_EMP_TICMSSPED1960DBMGR_;

// ---- shared ---------------------------------------------------------------------------------------

bool TOKA_EMP_TICMSSPED_PADRAO::Inicializa() {
  TPlanilhaICMSSPEDPadraoMGR::Inicializa();
  FCALC_CODSUBAPU = 0;
  FCALC_CODQUADRO = 0;
  FCALC_ALIQICMS = Currency();
  return true;
}

std::string TOKA_EMP_TICMSSPED_PADRAO::GetFormulasCompletaCalculo(int prConfiguracao) {
  return SQLFormulasICMSSPEDPorTipo(prConfiguracao, std::stoi(FCODTIPOQDR), 0);
}

std::string TOKA_EMP_TICMSSPED_PADRAO::GetFormulasCompletaCalculo(int prConfiguracao, int prReferencia) {
  return SQLFormulasICMSSPEDPorTipo(prConfiguracao, std::stoi(FCODTIPOQDR), prReferencia);
}

std::vector<int> TOKA_EMP_TICMSSPED_PADRAO::SubApuracoesVigentes(int prEmp, int prRef) {
  auto wSQL = std::unique_ptr<TSQLMGR>(TSQLMGR::CreateMgr(nullptr));
  wSQL->SetCompentencia(prRef);
  TTextoSQL w("select distinct c.BDCODSUBAPU from ");
  w.Identificador(FNomeTabela);
  w << " c join VW_INT_SPEDICMS_REF v on (v.BDCODEMP = c.BDCODEMP and v.BDCODIGO = c.BDCODIGO) "
       "where c.BDCODEMP = "
    << prEmp << " and v.BDEXPINCENTFISCAIS is true and c.BDVIGINICIAL <= " << prRef
    << " and (coalesce(c.BDVIGFINAL, 0) = 0 or c.BDVIGFINAL >= " << prRef << ") order by c.BDCODSUBAPU";
  wSQL->CommandText(w.Texto(), eaOpen);
  std::vector<int> wCodigos;
  for (wSQL->First(); !wSQL->Eof(); wSQL->Next()) wCodigos.push_back(wSQL->CampoInteiro("BDCODSUBAPU"));
  return wCodigos;
}

void TOKA_EMP_TICMSSPED_PADRAO::CalculaCompletaCalculo(TParserFormulaKVT* prParser, int Conf, int Emp, int Ref,
                                                       TTipoPerApuracao prPerApu, TDateTime prDtIni,
                                                       TDateTime prDtFim, const std::string& prWhereEmp,
                                                       bool /*prValidacao*/) {
  IniciaExecucao(prParser, Conf, Emp, Ref, prPerApu, prDtIni, prDtFim, prWhereEmp);
  CalculaSubApuracoes(prParser);
}

void TOKA_EMP_TICMSSPED_PADRAO::CalculaSubApuracoes(TParserFormulaKVT* prParser, const std::string& prBanda) {
  const std::vector<int> wSubApuracoes = SubApuracoesVigentes(FEmpAtu, FRefAtu);
  prParser->SetCampoFormulaConfig(FCampoFormula, FCampoSequencial, FCampoQuadro, FTabelaQuadro,
                                  prParser->GetFlagFormulaConfig());
  TSQLMGR* f = prParser->FDAOFormulasSec;
  const int wSubApuAnterior = prParser->GetCodSubApuracao();
  for (int wSubApu : wSubApuracoes) {
    FCALC_CODSUBAPU = wSubApu;
    if (wSubApu <= 0 || !f->Active()) continue;
    prParser->SetCodSubApuracao(wSubApu);
    for (f->First(); !f->Eof(); f->Next()) {
      if (!prBanda.empty() && f->CampoInteiro(FCampoSequencial) == 1) {
        // Field 1 of a rate band's set is the band itself.
        FQuadroAtu = f->CampoInteiro(FCampoQuadro);
        FNumCampo = 1;
        prParser->SetMensagemErroFormula("Quadro " + std::to_string(FQuadroAtu) + " Campo 1: ");
        FValCampo = prParser->Execute(prBanda, FEmpAtu, std::to_string(FRefAtu), DataBarras(FDataIni),
                                      DataBarras(FDataFim), FPerApu, FWhereEmp, "")
                        .AsFloatDef();
      } else {
        AvaliaFormula(prParser, *f);
      }
      FCALC_CODQUADRO = FQuadroAtu;
      Gravar();
    }
  }
  prParser->SetCodSubApuracao(wSubApuAnterior);
}

// ---- the family -----------------------------------------------------------------------------------

#define KVT_REGISTRO_INCENTIVO_IMPL(Reg, Tipo, Tabela)                                                      \
  TOKA_EMP_TICMSSPED##Reg##MGR* TOKA_EMP_TICMSSPED##Reg##MGR::CreateMgr(TComponent* prOwner, bool prCad) { \
    return CriaRegistroIncentivo<TOKA_EMP_TICMSSPED##Reg##MGR>(prOwner, "OKA_EMP_TICMSSPED" #Reg, prCad,   \
                                                               tpTable);                                    \
  }                                                                                                         \
  TOKA_EMP_TICMSSPED##Reg##MGR* TOKA_EMP_TICMSSPED##Reg##MGR::CreateMgrFirst0(TComponent* prOwner,        \
                                                                              bool prCad) {                 \
    return CriaRegistroIncentivo<TOKA_EMP_TICMSSPED##Reg##MGR>(prOwner, "OKA_EMP_TICMSSPED" #Reg, prCad,   \
                                                               tpFirst0);                                   \
  }                                                                                                         \
  bool TOKA_EMP_TICMSSPED##Reg##MGR::Inicializa() {                                                         \
    FCODTIPOQDR = Tipo;                                                                                     \
    FNomeTabela = Tabela;                                                                                   \
    return TOKA_EMP_TICMSSPED_PADRAO::Inicializa();                                                         \
  }

KVT_REGISTRO_INCENTIVO_IMPL(1960, "147", "OKA_INT_TSPEDICMSCONF1960")
KVT_REGISTRO_INCENTIVO_IMPL(1970, "148", "OKA_INT_TSPEDICMSCONF1970")
KVT_REGISTRO_INCENTIVO_IMPL(1975, "149", "OKA_INT_TSPEDICMSCONF1970")
KVT_REGISTRO_INCENTIVO_IMPL(1980, "150", "OKA_INT_TSPEDICMSCONF1980")

#undef KVT_REGISTRO_INCENTIVO_IMPL

void TOKA_EMP_TICMSSPED_PADRAO::Gravar() {
  TGIAGERADA_REG_PADRAOMGR::Gravar();
  SetCODSUBAPU(FCALC_CODSUBAPU);
  SetCODQICMSSPED(FCALC_CODQUADRO);
  GravaColunasRegistro();
  Post();
}

void TOKA_EMP_TICMSSPED1975MGR::GravaColunasRegistro() { SetALIQICMS(FCALC_ALIQICMS); }

void TOKA_EMP_TICMSSPED1975MGR::CalculaCompletaCalculo(TParserFormulaKVT* prParser, int Conf, int Emp, int Ref,
                                                       TTipoPerApuracao prPerApu, TDateTime prDtIni,
                                                       TDateTime prDtFim, const std::string& prWhereEmp,
                                                       bool /*prValidacao*/) {
  IniciaExecucao(prParser, Conf, Emp, Ref, prPerApu, prDtIni, prDtFim, prWhereEmp);
  // The loaded formulas are never changed: field 1 of each set is evaluated as the band, every
  // other field (field 4 included) by its own formula.
  for (const TFaixaAliq& b : cFaixaAliq) {
    FCALC_ALIQICMS = Currency::FromRaw(b.Valor10000);
    CalculaSubApuracoes(prParser, b.Texto);
  }
}

}  // namespace escrita
