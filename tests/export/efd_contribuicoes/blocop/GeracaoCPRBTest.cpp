// The attention a block P generation gives a company obliged to the EFD-Reinf; the consultations
// of the block P configurations by mode and of a company's R-2060 adjustments by origin.

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "export/efd_contribuicoes/blocop/uGeracaoCPRB.h"
#include "export/efd_contribuicoes/blocop/uOKA_BASE_TCONFBLOCOPDBMGR.h"
#include "core/uYKTypes.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"

namespace escrita::contribuicoes {
namespace GeracaoCPRBTest_ {

TEST(ApurarCprbAviso, ACompanyObligedToTheReinfIsWarnedOnlyWhereItsObligationApplies) {
  struct {
    int Ref, Data;
    bool Avisa;
  } c[] = {{201807, 20180101, true},  {201806, 20180101, false}, {201901, 20190115, false},
           {201903, 20190301, false}, {201904, 20190301, true},  {202001, 20160101, false},
           {201807, 0, false},        {201807, 20180801, false}};
  for (const auto& x : c) {
    const std::string w = AvisoObrigadaReinf(5, x.Ref, x.Data);
    EXPECT_EQ(!w.empty(), x.Avisa) << x.Ref << " " << x.Data;
  }
  EXPECT_EQ(AvisoObrigadaReinf(5, 201807, 20180101),
            "Empresa: 5 referência: 07/2018. A empresa está obrigada a entrega da Reinf,\n portanto o cálculo da CPRB "
            "deve ser feito através do menu Relatórios/CPRB/Reinf...");
}

// The activity that carries the revenue outside the activities above 95 %: its code from the first
// two digits of the rate, scaled by the reference's relief factor.
TEST(AtividadeCPRB, TheCodeOfTheWholeRevenueActivityComesFromTheScaledRate) {
  struct {
    const char* Aliq;
    int Ref;
    const char* Codigo;
  } c[] = {{"2.5", 202403, "99990025"}, {"3", 202403, "99990030"}, {"1.5", 202412, "99990015"},
           {"2.5", 202501, "99990031"},   // 3.125 -> 3.13
           {"2.5", 202601, "99990041"},   // 4.1666... -> 4.17
           {"4.5", 202612, "99990075"},   // 7.50
           {"2.5", 202701, "99990062"},   // 6.25
           {"2.5", 202801, "99990000"}};  // no relief left
  for (const auto& x : c) EXPECT_EQ(CodigoAtividadeAliquota(Currency::Parse(x.Aliq), x.Ref), x.Codigo) << x.Aliq << " " << x.Ref;
}

TAtividadeCPRB Atividade(int prOrdem, const char* prCodigo, int64_t prTipi = 0, bool prBens = true) {
  TAtividadeCPRB a;
  a.Ordem = prOrdem;
  a.Codigo = prCodigo;
  a.Tipi = prTipi;
  a.TipoNCMBens = prBens;
  a.Ini = EncodeDate(2015, 1, 1);
  return a;
}

TEST(AtividadeCPRB, TheNcmOrItsPrefixesFindTheActivityUnlessAnExceptionOrTheTipiCodeStopsIt) {
  const TDateTime wDia = EncodeDate(2024, 3, 31);
  std::vector<TAtividadeCPRB> t = {Atividade(1, "22020000"), Atividade(2, "22021090"), Atividade(3, "99999999"),
                                   Atividade(4, "84710000", 1), Atividade(5, "84713000", 2, false),
                                   Atividade(6, "84800000")};
  t.push_back(Atividade(7, "30040000"));
  t.back().TemFim = true;
  t.back().Fim = EncodeDate(2023, 12, 31);  // no longer in force
  const std::vector<TExcecaoCPRB> e = {{22021000, 1}};
  struct {
    int64_t NCM, Tipi;
    TTipoModApuracao Modo;
    int Ordem;  // 0: none
  } c[] = {
      {22029900, 0, tmaBlocoP, 1},  // a prefix matches
      {22021000, 0, tmaBlocoP, 0},  // in the exceptions
      {22021009, 0, tmaBlocoP, 0},  // the exception is met before the activity's prefix
      {22021090, 0, tmaBlocoP, 2},  // the activity is met before the exception
      {99999999, 0, tmaBlocoP, 0},  // never matches itself, nor anything shorter here
      {84710000, 0, tmaBlocoP, 0},  // the full NCM with another TIPI code: refused
      {84710000, 1, tmaBlocoP, 4},
      {84713000, 0, tmaBlocoP, 4},  // refused at the full NCM, a shorter prefix matches
      {84713000, 0, tmaReinf, 5},   // an activity not of goods accepts it in Reinf mode
      {30049099, 0, tmaBlocoP, 0},  // out of force
  };
  for (const auto& x : c) {
    const TAtividadeCPRB* a = AtividadeDoNCM(t, e, x.NCM, x.Tipi, x.Modo, wDia);
    EXPECT_EQ(a ? a->Ordem : 0, x.Ordem) << x.NCM << " " << x.Tipi << " " << x.Modo;
  }
  // With a code below it, 99999999 finds that code.
  t.push_back(Atividade(8, "99999990"));
  const TAtividadeCPRB* a = AtividadeDoNCM(t, e, 99999999, 0, tmaBlocoP, wDia);
  EXPECT_EQ(a ? a->Ordem : 0, 8);
}

std::string Lista(TDAOFactory& d, const char* prColuna) {
  std::string w;
  for (d.First(); !d.Eof(); d.Next()) w += d.FieldByName(prColuna).AsVariant().AsStringDef() + ";";
  return w;
}

TEST(ConfiguracoesBlocoP, EachModeListsItsOwnConfigurationsAndTheR2060ConsultationShowsTheOrigin) {
  teste::TBancoTeste wBanco;
  TConexaoBanco& c = wBanco.Conexao();
  c.ExecSQL("INSERT INTO TIMPOSTO (BDCODIMP, BDDESCIMP) VALUES (9, 'CPRB')");
  c.ExecSQL("INSERT INTO OKA_BASE_TCONFBLOCOP (BDCODCONFBLOCOP, BDCONFCPRBREINF, BDDESCBLOCOP, BDCODIMP) VALUES "
            "(1, 'FALSE', 'Bloco P', 9)");
  c.ExecSQL("INSERT INTO OKA_BASE_TCONFBLOCOP (BDCODCONFBLOCOP, BDCONFCPRBREINF, BDDESCBLOCOP) VALUES (2, 'TRUE', 'Reinf')");
  c.ExecSQL("INSERT INTO OKA_BASE_TCONFBLOCOP (BDCODCONFBLOCOP, BDDESCBLOCOP) VALUES (3, 'Sem marca')");
  TComponent wDono(nullptr);
  auto* m = TOKA_BASE_TCONFBLOCOPMGR::CreateMgr(&wDono, false);
  m->GetConsultaBlocoP();
  EXPECT_EQ(Lista(*m, "BDDESCBLOCOP"), "Bloco P;");
  EXPECT_EQ(Lista(*m, "BDDESCIMP"), "CPRB;");
  m->GetConsultaCPRBREINF();
  EXPECT_EQ(Lista(*m, "BDDESCBLOCOP"), "Reinf;");
  m->GetConsultaBlocoPReinf();
  EXPECT_EQ(Lista(*m, "BDDESCBLOCOP"), "Bloco P;Reinf;Sem marca;");

  c.ExecSQL("INSERT INTO OKA_BASE_TTABCODAJU_R2060 (BDCODAJUR2060, BDDESCAJUR2060) VALUES (1, 'Exportação')");
  auto* r = TOKA_EMP_TLANAJU_R2060MGR::CreateMgr(&wDono, true);
  r->CommandText("select * from OKA_EMP_TLANAJU_R2060 where 1 = 0");
  for (int k : {1, 2}) {
    r->Append();
    r->SetCODEMP(4);
    r->SetCHAVE(k);
    r->SetCODAJUR2060(1);
    r->SetREFERENCIA(202403);
    r->SetTIPOAJU(0);
    r->SetVALOR(Currency::FromRaw(125000));  // 12.50
    if (k == 1) r->SetBDCODTPO(157);
    r->Post();
  }
  r->CommitRetanning();
  auto* l = TOKA_EMP_TLANAJU_R2060MGR::CreateMgr(&wDono, false);
  l->GetConsulta(4);
  EXPECT_EQ(Lista(*l, "BDCODTIPO"), "Lançamento automático - Reinf;Manual;");
  EXPECT_EQ(Lista(*l, "BDDESCAJUR2060"), "Exportação;Exportação;");
  EXPECT_EQ(Lista(*l, "BDVALOR"), "12,5;12,5;");
  l->GetConsulta(5);
  EXPECT_EQ(Lista(*l, "BDCHAVE"), "");
  r->Append();
  r->SetCODEMP(6);
  r->SetCHAVE(1);
  r->SetREFERENCIA(202403);
  r->SetVALOR(Currency(3));
  r->Post();
  r->CommitRetanning();
  l->GetConsulta(0);  // every company's
  EXPECT_EQ(Lista(*l, "BDCODEMP"), "4;4;6;");
  EXPECT_EQ(Lista(*l, "BDCODTIPO"), "Lançamento automático - Reinf;Manual;Manual;");

  // The formula rows of a configuration, of one of its quadros, or of all.
  for (auto [q, n, f] : {std::tuple{10, 1, "VALFATATVBLOCOP(5102)"}, {20, 1, "VALFATATVBLOCOP(5102)"},
                         {20, 2, "VALEXCATVBLOCOP(1202)"}})
    c.ExecSQL("INSERT INTO OKA_BASE_TCONFBLOCOPFORM (BDCODCONFBLOCOP, BDCODQBLOCOP, BDNUMCAMPOBLOCOP, BDNUMITEM, "
              "BDFORMULABLOCOP) VALUES (1, " + std::to_string(q) + ", " + std::to_string(n) + ", " + std::to_string(n) +
              ", '" + f + "')");
  c.ExecSQL("INSERT INTO OKA_BASE_TCONFBLOCOPFORM (BDCODCONFBLOCOP, BDCODQBLOCOP, BDNUMCAMPOBLOCOP, BDFORMULABLOCOP) "
            "VALUES (2, 20, 1, '1')");
  auto* fm = TOKA_BASE_TCONFBLOCOPFORMMGR::CreateMgr(&wDono, false);
  fm->getConsultaConfBLOCOPForm(1);
  EXPECT_EQ(Lista(*fm, "BDFORMULABLOCOP"), "VALFATATVBLOCOP(5102);VALFATATVBLOCOP(5102);VALEXCATVBLOCOP(1202);");
  fm->getConsultaConfBLOCOPForm(1, 20);
  EXPECT_EQ(Lista(*fm, "BDNUMCAMPOBLOCOP"), "1;2;");
  fm->getConsultaConfBLOCOPForm();
  EXPECT_EQ(Lista(*fm, "BDCODCONFBLOCOP"), "1;1;1;2;");
  fm->GetTipoConsulta();
  EXPECT_EQ(fm->GetTipoConsultaTexto(), "BLOCOP");
}

}  // namespace GeracaoCPRBTest_
}  // namespace escrita::contribuicoes
