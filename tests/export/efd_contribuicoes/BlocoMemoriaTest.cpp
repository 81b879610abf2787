// The writers kept in memory: the framing of their block, the value texts, the checks the driver
// asks before the stored block M (assessment stored, RET option and operations, credit control),
// and block M built in memory from the guides and the revenue without contribution.

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "export/efd_contribuicoes/uBloco.h"
#include "export/efd_contribuicoes/uBlocoM.h"
#include "export/efd_contribuicoes/uDaoAgregado.h"
#include "export/efd_contribuicoes/uDaoLanBlocoPadrao.h"
#include "export/efd_contribuicoes/uGuardaCodigo.h"
#include "platform/enlace/StringListWriter.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"
#include "support/BancoTeste.h"

namespace escrita::contribuicoes {
namespace BlocoMemoriaTest_ {

std::vector<std::string> Linhas(const TStringListWriter& prLista) {
  std::vector<std::string> w;
  for (int i = 0; i < prLista.Count(); ++i) w.emplace_back(prLista.Strings(i));
  return w;
}

// A block kept in memory whose lines the test writes.
class TBlocoMemoriaEnsaio : public TBlocoMemory {
public:
  TBlocoMemoriaEnsaio(TComponent* prDono, const std::string& prLetra) : TBlocoMemory(prDono, nullptr) {
    SetTipoRegistro(prLetra);
  }
  // A line of the register with one text field.
  void Escreve(const char* prRegistro) {
    static constexpr arquivo::TCampoRegistro cCampos[] = {arquivo::C("TXT")};
    AddLinha(arquivo::TRegistro{prRegistro, cCampos}, {"x"});
  }
};

// One value as a field of the given form writes it.
std::string Campo(const arquivo::TCampoRegistro& prCampo, const arquivo::TValorCampo& prValor) {
  const arquivo::TCampoRegistro wCampos[] = {prCampo};
  const std::string w = arquivo::Linha(arquivo::TRegistro{"X", wCampos}, {prValor});
  return w.substr(3, w.size() - 4);
}

class TDonoMemoria : public TComponent, public TDonoBlocos {
public:
  TDonoMemoria() : TComponent(nullptr) {}
  TInconsistencias_KVT* GetInconsistencias() override { return &FLista; }
  std::vector<std::string> Mensagens() const {
    std::vector<std::string> w;
    for (int i = 0; i < FLista.Count(); ++i) w.push_back(FLista.Items(i).FMensagem);
    return w;
  }
  TInconsistencias_KVT FLista{nullptr};
};

TEST(ContribuicoesBlocoMemoria, EnquadramentoPeloX010) {
  TDonoMemoria wDono;
  {
    TBlocoMemoriaEnsaio d(&wDono, "D");
    TStringListWriter wArquivo;
    d.SetDadosBlocoPrincipal(wArquivo);
    EXPECT_EQ(Linhas(wArquivo), (std::vector<std::string>{"|D001|1|", "|D990|2|"}));
    EXPECT_EQ(d.GetContaRegistros()->GetQuantidadeReg("D001"), 1);
    EXPECT_EQ(d.GetContaRegistros()->GetQuantidadeReg("D990"), 1);
  }
  TBlocoMemoriaEnsaio d(&wDono, "D");
  for (const char* r : {"D010", "D100", "D101", "D105"}) d.Escreve(r);
  TStringListWriter wArquivo;
  d.SetDadosBlocoPrincipal(wArquivo);
  EXPECT_EQ(Linhas(wArquivo), (std::vector<std::string>{"|D001|0|", "|D010|x|", "|D100|x|", "|D101|x|", "|D105|x|",
                                                        "|D990|6|"}));
}

TEST(ContribuicoesBlocoMemoria, ValoresComVirgulaEmQualquerLocale) {
  for (const char* wLocale : {"C", "pt_BR.UTF-8", "en_US.UTF-8"}) {
    std::setlocale(LC_ALL, wLocale);
    SCOPED_TRACE(wLocale);
    using arquivo::TValorCampo;
    const arquivo::TCampoRegistro wValor = arquivo::V("VL"), wQuantidade = arquivo::V("QUANT", 0, 3),
                                  wAliquota = arquivo::V("ALIQ", 8, 4);
    EXPECT_EQ(Campo(wValor, TValorCampo::SeNaoZero(Currency())), "");
    EXPECT_EQ(Campo(wValor, Currency()), "0,00");
    EXPECT_EQ(Campo(wValor, Currency(1234567.895)), "1234567,90");
    EXPECT_EQ(Campo(wQuantidade, Currency()), "0,000");
    EXPECT_EQ(Campo(wAliquota, TValorCampo::SeNaoZero(Currency(0.45))), "0,4500");
    EXPECT_EQ(Campo(wAliquota, TValorCampo::SeNaoZero(Currency())), "");
    EXPECT_EQ(Campo(wValor, Currency(-12.5)), "-12,50");
  }
  std::setlocale(LC_ALL, "C");
}

// A stored assessment row of the worksheet values.
void Apuracao(TConexaoBanco& c, int prEmp, int prRef, int prRetificadora) {
  c.ExecSQL("insert into OKA_EMP_TBLOCOMGERREG (BDCODPERIODO, BDCODEMP, BDCODMATRIZ, BDREFERENCIA, BDCODQUADRO,"
            " BDNUMCAMPO, BDVALOR, BDRETIFICADORA) values (1, " +
            std::to_string(prEmp) + ", " + std::to_string(prEmp) + ", " + std::to_string(prRef) + ", 15, 2, 10, " +
            std::to_string(prRetificadora) + ")");
}

// The rectifying fall-back: a rectifying file without a rectifying assessment takes the regular one
// and keeps to it for the rest of the company; the next company starts rectifying again.
TEST(ContribuicoesBlocoMemoria, ApuracaoArmazenadaComRetornoDaRetificadora) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  Apuracao(c, 1, 202403, 0);  // company 1: only the regular assessment
  Apuracao(c, 2, 202403, 1);  // company 2: a rectifying one
  TDonoMemoria wDono;
  TBlocoM m(&wDono, nullptr);
  const TDateTime wIni = EncodeDate(2024, 3, 1), wFim = EncodeDate(2024, 3, 31);

  m.IniciaEmpresa({1}, wIni, wFim);
  bool wRetificadora = true;
  EXPECT_TRUE(m.ExisteApuracaoBlocoM(wRetificadora, {1}, wFim, wIni));
  EXPECT_FALSE(wRetificadora);
  // Later checks of the company keep the regular assessment; the stored filter and dates serve.
  EXPECT_TRUE(m.ExisteApuracaoBlocoM(wRetificadora, {}, TDateTime(), TDateTime()));
  EXPECT_EQ(m.GetFilterEmp(), std::vector<int>{1});

  m.IniciaEmpresa({2}, wIni, wFim);
  wRetificadora = true;  // the driver's flag of the next company
  EXPECT_TRUE(m.ExisteApuracaoBlocoM(wRetificadora, {2}, wFim, wIni));
  EXPECT_TRUE(wRetificadora);

  m.IniciaEmpresa({3}, wIni, wFim);
  wRetificadora = true;
  EXPECT_FALSE(m.ExisteApuracaoBlocoM(wRetificadora, {3}, wFim, wIni));
  EXPECT_FALSE(wRetificadora);
  // Another period of company 1: nothing.
  wRetificadora = false;
  EXPECT_FALSE(m.ExisteApuracaoBlocoM(wRetificadora, {1}, EncodeDate(2024, 4, 30), EncodeDate(2024, 4, 1)));
}

TEST(ContribuicoesBlocoMemoria, OperacoesRetDoPeriodoEControleDeCredito) {
  teste::TBancoTeste wBanco;
  auto& c = wBanco.Conexao();
  // Unit 1 under RET since 202401, unit 2 only from 202405.
  c.ExecSQL("insert into OKA_BASE_TCADUNIDIMOBILIARIA (BDCODEMP, BDCODEMPREENDIMENTO, BDCODIGOUNIIMOB,"
            " BDOPTANTERET, BDDATADORET) values (1, 1, 1, 'TRUE', 202401)");
  c.ExecSQL("insert into OKA_BASE_TCADUNIDIMOBILIARIA (BDCODEMP, BDCODEMPREENDIMENTO, BDCODIGOUNIIMOB,"
            " BDOPTANTERET, BDDATADORET) values (1, 1, 2, 'TRUE', 202405)");
  c.ExecSQL("insert into OKA_EMP_TMOVOPIMOBILIARIA_F200 (BDCODEMP, BDCHAVE, BDCODEMPREENDIMENTO, BDCODIGOUNIIMOB)"
            " values (1, 1, 1, 1)");
  c.ExecSQL("insert into OKA_EMP_TMOVOPIMOBILIARIA_F200 (BDCODEMP, BDCHAVE, BDCODEMPREENDIMENTO, BDCODIGOUNIIMOB)"
            " values (1, 2, 1, 2)");
  TDonoMemoria wDono;
  TBlocoM m(&wDono, nullptr);
  const TDateTime wIni = EncodeDate(2024, 3, 1), wFim = EncodeDate(2024, 3, 31);
  // Unit 1 paid in April, unit 2 (RET after the period) in March: no operation of the period.
  c.ExecSQL("insert into OKA_EMP_TMOVOPIMOBI_F200_PGTO (BDCODEMP, BDCHAVE, BDORDEMPGTO, BDDATAPGTO) values"
            " (1, 1, 1, '2024-04-01')");
  c.ExecSQL("insert into OKA_EMP_TMOVOPIMOBI_F200_PGTO (BDCODEMP, BDCHAVE, BDORDEMPGTO, BDDATAPGTO) values"
            " (1, 2, 1, '2024-03-10')");
  EXPECT_FALSE(m.VerificaLancRET({1}, wIni, wFim));
  // Unit 1 paid on the last day of the period: told; another company's filter: not.
  c.ExecSQL("insert into OKA_EMP_TMOVOPIMOBI_F200_PGTO (BDCODEMP, BDCHAVE, BDORDEMPGTO, BDDATAPGTO) values"
            " (1, 1, 2, '2024-03-31')");
  EXPECT_TRUE(m.VerificaLancRET({}, TDateTime(), TDateTime()));
  EXPECT_FALSE(m.VerificaLancRET({5}, wIni, wFim));

  // Credit control: the SCP 8 answers with its owner 1's option; a company without parameters, no.
  c.ExecSQL("insert into OKA_INT_TSPED_PIS_COFINS (BDCODEMP, BDCODIGO, BDREFERENCIA, BDINCTRIB, BDCONTROLCRED)"
            " values (1, 1, 202301, 2, 'TRUE')");
  c.ExecSQL("insert into OKA_INT_TSPED_PIS_COFINS (BDCODEMP, BDCODIGO, BDREFERENCIA, BDINCTRIB, BDCONTROLCRED)"
            " values (8, 1, 202301, 2, 'FALSE')");
  c.ExecSQL("insert into TEMPRESAS_SCP (BDCODEMP, BDCODSCP, BDREFEMP, BDCODEMPSCP) values (1, 1, 202301, 8)");
  m.IniciaEmpresa({1}, wIni, wFim);
  EXPECT_TRUE(m.ControleCredito("1"));
  EXPECT_TRUE(m.ControleCredito("8"));
  EXPECT_FALSE(m.ControleCredito("9"));
  EXPECT_FALSE(m.ControleCredito(""));
  // The parameters in force at the period: from 202404 on company 1 no longer controls credits.
  c.ExecSQL("insert into OKA_INT_TSPED_PIS_COFINS (BDCODEMP, BDCODIGO, BDREFERENCIA, BDINCTRIB, BDCONTROLCRED)"
            " values (1, 2, 202404, 2, 'FALSE')");
  EXPECT_TRUE(m.ControleCredito("1"));
  m.IniciaEmpresa({1}, EncodeDate(2024, 4, 1), EncodeDate(2024, 4, 30));
  EXPECT_FALSE(m.ControleCredito("1"));
}

// Block M's accounts for register 0500: nothing when account, year and plan are blank; the three
// texts of a missing referential account; a later call with referential data completes the record.
TEST(ContribuicoesBlocoMemoria, ContaDoBlocoMPara0500) {
  teste::TBancoTeste wBanco;
  TDonoMemoria wDono;
  TBloco wBloco(&wDono, {7}, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), nullptr);
  TBlocoM& m = *wBloco.BlocoM();
  EXPECT_EQ(m.fGuardaCODCTA(" ", " ", "", "", "", "", "M400", "", ""), nullptr);
  EXPECT_TRUE(wDono.Mensagens().empty());
  struct TCaso {
    const char *Conta, *ContaRef, *Chave, *Texto;
  };
  for (const TCaso& k : {TCaso{"101", "", "", "M410"},
                         TCaso{"", "9001", "77", "Empresa: 0 código/chave : 77. Lançamento não contabiliza, porém "
                                                 "conta referencial é obrigatória para o registro M410"},
                         TCaso{"102", "", "78", "Empresa: 0 código/chave : 78. Conta 102 - Conta referencial é "
                                                "obrigatória para o registro M410"}}) {
    wDono.FLista.Clear();
    ASSERT_NE(m.fGuardaCODCTA(k.Conta, "2024", "3", k.ContaRef, "", "1.01", "M410", k.Chave, k.Conta), nullptr);
    EXPECT_EQ(wDono.Mensagens(), std::vector<std::string>{k.Texto});
    ASSERT_EQ(wDono.FLista.Count(), 1);
    EXPECT_EQ(wDono.FLista.Items(0).FTitulo, "Conta referencial não informada");
  }
  TCOD_CTA* a = m.fGuardaCODCTA("101", "2024", "3", "9101", "10", "1.01", "M410", "", "101");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->COD_TPLAREF, "9101");
  EXPECT_EQ(a->COD_PLAPADRAOREF, "10");
  EXPECT_EQ(a->DT_ALT, EncodeDate(2024, 3, 1));
}

// ---- block M in memory ----------------------------------------------------------------------------

// The DARF datasets as the data source opens them: rows (NUM_CAMPO, COD_REC, value).
struct TGuiaEnsaio {
  const char *Campo, *CodRec, *Valor;
};
void AbreGuias(TDarfEmitidosPadraoMGR* prDao, const std::vector<TGuiaEnsaio>& prGuias) {
  std::string w;
  for (const TGuiaEnsaio& g : prGuias) {
    if (!w.empty()) w += " union all ";
    w += std::string("select cast('") + g.Campo + "' as varchar(2)) NUM_CAMPO, cast('" + g.CodRec +
         "' as varchar(10)) COD_REC, cast(" + g.Valor + " as numeric(18,4)) BDVALOR from rdb$database";
  }
  if (w.empty()) w = "select cast('' as varchar(2)) NUM_CAMPO, cast('' as varchar(10)) COD_REC, cast(0 as numeric(18,4)) BDVALOR from rdb$database where 1 = 0";
  prDao->CommandText(w);
}

struct TBlocoMEnsaio {
  teste::TBancoTeste Banco;
  TDonoMemoria Dono;
  TBlocoM M{&Dono, nullptr};
  TDaoM200* Guias = TDaoM200::CreateMgr(&Dono);
  TBlocoMEnsaio() {
    Guias->SetWhereEmp(TFiltroEmpresas::Empresas({1}));
    Guias->SetDaoM205(EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31));
    Guias->SetDaoM605(EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31));
  }
  // The in-memory path as the driver runs it, then the framing.
  std::vector<std::string> Bloco(const std::vector<TGuiaEnsaio>& prPIS, const std::vector<TGuiaEnsaio>& prCofins) {
    AbreGuias(Guias->GetDaoM205(), prPIS);
    AbreGuias(Guias->GetDaoM605(), prCofins);
    M.SetDadosM205(*Guias);
    M.SetDadosM605(*Guias);
    M.GetRegM205();
    M.GetRegM400();
    M.GetRegM605();
    M.GetRegM800();
    TStringListWriter wArquivo;
    M.SetDadosBlocoPrincipal(wArquivo);
    return Linhas(wArquivo);
  }
};

TEST(ContribuicoesBlocoMMemoria, ReceitaSemContribuicaoPorCstENatureza) {
  TBlocoMEnsaio e;
  e.M.SetDadosM400("6", "101", Currency(), Currency(100));
  e.M.SetDadosM400("06", "101", Currency(), Currency(50.25));
  e.M.SetDadosM400("06", "", Currency(), Currency(10));     // no nature: the M400 total only
  e.M.SetDadosM400("05", "", Currency(0.65), Currency(5));  // 05 at a rate: not taken
  e.M.SetDadosM400("05", "", Currency(), Currency(7));      // 05 at rate zero: taken
  e.M.SetDadosM400("01", "", Currency(), Currency(70));     // taxed: never
  e.M.SetDadosM400("", "101", Currency(), Currency(70));    // no CST: nothing
  e.M.SetDadosM800("6", "1", Currency(), Currency(100));
  const std::vector<std::string> l = e.Bloco({}, {});
  EXPECT_EQ(l, (std::vector<std::string>{"|M001|0|", "|M200|0|0|0|0|0|0|0|0|0|0|0|0|", "|M400|05|7,00|||",
                                         "|M400|06|160,25|||", "|M410|101|150,25|||", "|M800|06|100,00|||",
                                         "|M810|001|100,00|||", "|M990|8|"}));
  // Both informative entries: no guide of either tax.
  EXPECT_EQ(e.Dono.Mensagens(),
            (std::vector<std::string>{"Não foi encontrado o imposto referente a PIS gerado em Baixas/Impostos e portanto "
                                      "não será exportado o registro M205",
                                      "Não foi encontrado o imposto referente a Cofins gerado em Baixas/Impostos e "
                                      "portanto não será exportado o registro M605"}));
  EXPECT_EQ(e.M.GetContaRegistros()->GetQuantidadeReg("M200"), 1);
}

TEST(ContribuicoesBlocoMMemoria, SemGuiasNemReceitaBlocoSemDados) {
  TBlocoMEnsaio e;
  EXPECT_EQ(e.Bloco({}, {}), (std::vector<std::string>{"|M001|1|", "|M990|2|"}));
  EXPECT_EQ(e.Dono.FLista.Count(), 2);
  EXPECT_EQ(e.Dono.FLista.Items(0).FTitulo, "Registro M205 - PIS a recolher");
  EXPECT_EQ(e.Dono.FLista.Items(1).FTitulo, "Registro M605 - Cofins a recolher");
}

TEST(ContribuicoesBlocoMMemoria, GuiasDaCofinsSoOrdemDasChavesEUltimaLinhaDeUmaChave) {
  TBlocoMEnsaio e;
  const std::vector<std::string> l = e.Bloco({}, {{"12", "810902", "30"},
                                                  {"08", "691201", "10"},
                                                  {"08", "691201", "12.5"},  // the same key: the last holds
                                                  {"08", "585601", "0"},     // nothing to pay: no line
                                                  {"12", "217201", "-3"}});
  EXPECT_EQ(l, (std::vector<std::string>{"|M001|0|", "|M200|0|0|0|0|0|0|0|0|0|0|0|0|",
                                         "|M600|0|0|0|0|0|0|0|0|0|0|0|0|", "|M605|08|691201|12,50|",
                                         "|M605|12|810902|30,00|", "|M990|6|"}));
  ASSERT_EQ(e.Dono.FLista.Count(), 1);
  EXPECT_EQ(e.Dono.FLista.Items(0).FTitulo, "Registro M205 - PIS a recolher");
}

TEST(ContribuicoesBlocoMMemoria, CstQueNaoENumeroRecusado) {
  TBlocoMEnsaio e;
  EXPECT_THROW(e.M.SetDadosM400("X1", "", Currency(), Currency(1)), EConvertError);
  EXPECT_THROW(e.M.SetDadosM800("06", "1A", Currency(), Currency(1)), EConvertError);
  EXPECT_EQ(e.M.ListaM400().Count(), 0);
  EXPECT_EQ(e.M.ListaM800().Count(), 0);  // nothing half-added
}

}  // namespace BlocoMemoriaTest_
}  // namespace escrita::contribuicoes
