// Entry and state-declaration screens opened for a report row, the statements that hand import
// sessions to the payroll product and replace payment conditions, and the DCTF parameter record.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/uUtil_YK.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ConsultaGrupoDAO.h"
#include "platform/rtl/StringList.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace {

class TelasLancamentoGIA : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  std::vector<std::string> FTelas;
  std::vector<std::string> FSQLAberto;
  std::vector<std::string> FListas;
  std::vector<int> FQtdObjetos;

  void SetUp() override {
    TPackagesUtil::RemoveTodasTelas();
    for (const char* t : {"TfrLancamentoEntrada", "TfrLancamentoAjusteICMSSubApuracao1921", "TFRCADCONFIGURACAOGIAFORMULASTO",
                          "TfrApuracaoGIASP", "TfrApuracaoDime", "TfrApuracaoICMSPadrao", "TfrCadConfiguracaoDIMEFormulas",
                          "TfrFiltroConsultaApuracaoGIASP", "TfrLancamentoSaldoGiaSC"})
      TPackagesUtil::RegistraTela(t, [this](const TPedidoTela& p) {
        FTelas.push_back(p.FNomeClasse);
        FQtdObjetos.push_back(static_cast<int>(p.FObjetos.size()));
        for (const auto& o : p.FObjetos) {
          if (auto* d = dynamic_cast<TConsultaGrupoDAO*>(o.FComponente)) {
            FSQLAberto.push_back(std::to_string(d->RecordCount()) + ":" +
                                 (d->RecordCount() ? d->FieldByName("BDCHAVE").AsString() : std::string()));
            if (d->FindField("BDAUD")) FListas.push_back("AUD=" + d->FieldByName("BDAUD").AsString());
          }
          if (auto* l = dynamic_cast<TStringList*>(o.FObjeto)) FListas.push_back(l->Count() == 1 ? l->Strings(0) : "?");
        }
      });
    auto& c = FBanco.Conexao();
    c.ExecSQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP) VALUES (1, 'Um')");
    c.ExecSQL("INSERT INTO OKA_EMP_TMOVENT (BDCODEMP, BDCHAVE, BDESPECIE) VALUES (1, 25, 'NF')");
    c.ExecSQL("INSERT INTO OKA_EMP_TMOVENT (BDCODEMP, BDCHAVE, BDESPECIE) VALUES (1, 26, 'NF''E')");
  }
  void TearDown() override { TPackagesUtil::RemoveTodasTelas(); }
};

TEST_F(TelasLancamentoGIA, AbreATelaDaTabelaNaLinhaDoRelatorio) {
  GetTelaLancamento(FDono.get(), {{"BDTABLE", "OKA_EMP_TMOVENT"}, {"BDCODEMP", "1"}, {"BDCHAVE", "25"}});
  GetTelaLancamento(FDono.get(), {{"BDAUD", "Auditoria d'Ávila"}, {"BDTABLE", "OKA_EMP_TMOVENT"}, {"BDESPECIE", "'NF''E'"}});
  ASSERT_EQ(FTelas, (std::vector<std::string>{"TfrLancamentoEntrada", "TfrLancamentoEntrada"}));
  EXPECT_EQ(FSQLAberto, (std::vector<std::string>{"1:25", "1:26"}));
  EXPECT_EQ(FListas, (std::vector<std::string>{"AUD=Auditoria d'Ávila"}));
  EXPECT_EQ(FQtdObjetos, (std::vector<int>{1, 1}));

  // The three sub-assessment adjustment tables share one screen.
  GetTelaLancamento(FDono.get(), {{"BDTABLE", "OKA_EMP_TMOVAJU1923"}});
  EXPECT_EQ(FTelas.back(), "TfrLancamentoAjusteICMSSubApuracao1921");
}

TEST_F(TelasLancamentoGIA, RecusaTabelaCampoOuValorDesconhecidos) {
  auto wMensagem = [&](const std::vector<TParNomeValor>& d) {
    try {
      GetTelaLancamento(FDono.get(), d);
    } catch (const Exception& e) {
      return std::string(e.what());
    }
    return std::string("(sem erro)");
  };
  EXPECT_EQ(wMensagem({{"BDCODEMP", "1"}}), "Não encontramos o campo 'BDTABLE' para abrir a tela de lançamento.");
  EXPECT_EQ(wMensagem({{"BDTABLE", ""}}), "Não encontramos o campo 'BDTABLE' para abrir a tela de lançamento.");
  EXPECT_EQ(wMensagem({{"BDTABLE", "oka_emp_tmovent"}}), "Não encontramos a tela do movimento selecionado.");
  // A report row never supplies SQL: names must be columns of the table, values fit their column.
  EXPECT_NE(wMensagem({{"BDTABLE", "OKA_EMP_TMOVENT"}, {"1=1 OR BDCODEMP", "1"}}).find("Campo desconhecido"),
            std::string::npos);
  EXPECT_NE(wMensagem({{"BDTABLE", "OKA_EMP_TMOVENT"}, {"BDCHAVE", "25 OR 1=1"}}).find("Valor inválido"),
            std::string::npos);
  GetTelaLancamento(FDono.get(), {{"BDTABLE", "OKA_EMP_TMOVENT"}, {"BDESPECIE", "' OR ''='"}});
  EXPECT_EQ(FSQLAberto, (std::vector<std::string>{"0:"}));
}

TEST_F(TelasLancamentoGIA, TelasDaGIAPorEstadoETipo) {
  struct TCaso {
    const char* UF;
    TTipoProcessoGIA Tipo;
    const char* Tela;  // "" when nothing opens
    const char* Lista;
  };
  const TCaso cCasos[] = {
      {"TO", giaCalculo, "", ""},
      {"TO", giaFormula, "TFRCADCONFIGURACAOGIAFORMULASTO", ""},
      {"sp", giaCalculo, "TfrApuracaoGIASP", "SP"},
      {"sp", giaConsulta, "TfrFiltroConsultaApuracaoGIASP", "SP"},
      {"SC", giaCalculo, "TfrApuracaoDime", "SC"},
      {"SC", giaFormula, "TfrCadConfiguracaoDIMEFormulas", ""},
      {"SC", giaLancamento, "TfrLancamentoSaldoGiaSC", ""},
      {"ES", giaCalculo, "TfrApuracaoICMSPadrao", "ES"},
      {"SP", giaLancamento, "", ""},
      {"XX", giaFormula, "", ""},
  };
  for (const auto& c : cCasos) {
    FTelas.clear();
    FListas.clear();
    TProcessosGIA::getProcessoGIA(FDono.get(), FDono.get(), c.UF, c.Tipo);
    SCOPED_TRACE(std::string(c.UF) + " " + std::to_string(c.Tipo));
    if (*c.Tela) {
      ASSERT_EQ(FTelas, std::vector<std::string>{c.Tela});
      EXPECT_EQ(FListas.empty() ? std::string() : FListas[0], c.Lista);
    } else {
      EXPECT_TRUE(FTelas.empty());
    }
  }
  EXPECT_EQ(FDono->ComponentCount(), 0);
}

// ---- payroll statements -------------------------------------------------------------------------

class IntegracaoFolhaSessao : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  TConexaoBanco& C() { return FBanco.Conexao(); }
  int64_t Seq(const char* n) { return C().ValorSQL(std::string("SELECT GEN_ID(") + n + ", 0) FROM RDB$DATABASE").AsInt64(); }
};

TEST_F(IntegracaoFolhaSessao, SessaoSemFunruralNaoReservaChaves) {
  EXPECT_EQ(GetIntegracaoFolha(nullptr, 5, false), "");
  EXPECT_EQ(GetIntegracaoFolha(nullptr, 5, true), "");
  EXPECT_EQ(GetIntegracaoFolhaTNFCONT("ENT", nullptr, 5), "");
  EXPECT_EQ(Seq("GEN_CHAVE_HDWF_EMP_TNFPRODRURAL"), 0);
  EXPECT_EQ(Seq("GEN_CHAVE_HDWF_EMP_TNFCONT"), 0);
  EXPECT_THROW(GetIntegracaoFolhaTNFCONT("ENT) ; DROP", nullptr, 5), Exception);
}

TEST_F(IntegracaoFolhaSessao, DuasEmpresasReservamChavesParaTodasAsLinhasENumeramDaPrimeira) {
  C().ExecSQL("INSERT INTO HDWF_EMP_TNFPRODRURAL (BDCODEMP, BDCHAVE) VALUES (2, 40)");
  // The stored rural-producer entries the session's rows belong to, with their Funrural.
  for (auto [e, k] : {std::pair{1, 10}, {1, 11}, {2, 12}}) {
    C().ExecSQL("INSERT INTO OKA_EMP_TMOVENT (BDCODEMP, BDCHAVE, BDNUMDOCINI, BDVALORNOTA, BDDATAENTRADAENT) VALUES (" +
                std::to_string(e) + ", " + std::to_string(k) + ", '" + std::to_string(k) + "', 100, '2024-03-05')");
    C().ExecSQL("INSERT INTO TMP_OKA_TMOVENTFUNRURAL_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDALIQFPAS, BDVLRFPAS) VALUES "
                "(7, " + std::to_string(e) + ", " + std::to_string(k) + ", 2.5, 2.5)");
  }
  C().ExecSQL("INSERT INTO TMP_OKA_TMOVENTFUNRURAL_TEMP (BDSESSAO, BDCODEMP, BDCHAVE) VALUES (8, 1, 99)");
  const std::string w = GetIntegracaoFolha(nullptr, 7, false);
  // Keys above every stored note of any company: 41, 42, 43.
  EXPECT_EQ(w, "EXECUTE PROCEDURE SP_GRAVAR_FUNRURAL(7, 41);");
  C().ExecSQL(w);
  auto wNotas = C().ConsultaSQL("SELECT BDCODEMP, BDCHAVE, BDTIPOLAN FROM HDWF_EMP_TNFPRODRURAL WHERE BDCHAVE > 40 ORDER BY BDCHAVE");
  ASSERT_EQ(wNotas.size(), 3u);
  EXPECT_EQ(wNotas[0][1].AsInt64(), 41);
  EXPECT_EQ(wNotas[2][0].AsInt64(), 2);
  EXPECT_EQ(wNotas[2][2].AsInt64(), 100);
  EXPECT_EQ(C().ValorSQL("SELECT COUNT(*) FROM TOL_OKA_EMP_TMOVENTRURAL WHERE BDCHAVERH BETWEEN 41 AND 43").AsInt64(), 3);
  // The next block starts after this one.
  EXPECT_EQ(GetIntegracaoFolha(nullptr, 8, false), "EXECUTE PROCEDURE SP_GRAVAR_FUNRURAL(8, 44);");

  C().ExecSQL("INSERT INTO TMP_OKA_TMOVSAIFUNRURAL_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDVLRFUNRURAL) VALUES (3, 1, 5, 12.34)");
  C().ExecSQL("INSERT INTO TMP_OKA_TMOVSAIFUNRURAL_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDVLRFUNRURAL) VALUES (3, 4, 6, 1)");
  const std::string s = GetIntegracaoFolha(nullptr, 3, true);
  EXPECT_EQ(s, "EXECUTE PROCEDURE SP_GRAVANFPRODRURAL(3, 1)");
  C().ExecSQL(s);
  EXPECT_EQ(C().ValorSQL("SELECT COUNT(*) FROM HDW_EMP_TCOMERCNFPRODRURAL WHERE BDCHAVE = 1 AND BDCHAVEYK = 5 "
                        "AND BDVLRFUNRURAL = 12.34 AND BDTIPOLAN = 100").AsInt64(),
            1);
}

TEST_F(IntegracaoFolhaSessao, NotasDeINSSSemDARF) {
  // Three services taken from a company with INSS withheld. Entry 1/10 already has a note in a DARF;
  // 1/11 a note without DARF (rewritten under its key); 2/12 none.
  C().ExecSQL("INSERT INTO TTERCEIRO (BDCODTER, BDCGCTER) VALUES (45, '11.222.333/0001-81')");
  for (auto [e, k] : {std::pair{1, 10}, {1, 11}, {2, 12}}) {
    C().ExecSQL("INSERT INTO OKA_EMP_TMOVSER (BDCODEMP, BDCHAVE, BDTIPLAN, BDCODTER, BDNUMDOCINI, BDVALORNOTA, "
                "BDDATAEMISSAO, BDDT_EXE_SERV) VALUES (" + std::to_string(e) + ", " + std::to_string(k) +
                ", 1, 45, 'N" + std::to_string(k) + "', 1000, '2024-03-05', '2024-03-05')");
    C().ExecSQL("INSERT INTO OKA_EMP_TMOVSERDED (BDCODEMP, BDCHAVE, BDRETINSS) VALUES (" + std::to_string(e) + ", " +
                std::to_string(k) + ", 110)");
  }
  C().ExecSQL("INSERT INTO HDWF_EMP_TNFCONT (BDCODEMP, BDCHAVE, BDTIPOLAN) VALUES (1, 500, 100)");
  C().ExecSQL("INSERT INTO HDWF_EMP_TNFCONT (BDCODEMP, BDCHAVE, BDTIPOLAN) VALUES (1, 501, 100)");
  C().ExecSQL("INSERT INTO HDWF_EMP_DARF_TNFCONT (BDCODEMP, BDCHAVEDARF, BDCHAVENFCONT) VALUES (1, 1, 500)");
  C().ExecSQL("INSERT INTO TOL_OKA_EMP_TSERINSSCONT (BDCODEMP, BDCHAVEYK, BDCHAVERH) VALUES (1, 10, 500)");
  C().ExecSQL("INSERT INTO TOL_OKA_EMP_TSERINSSCONT (BDCODEMP, BDCHAVEYK, BDCHAVERH) VALUES (1, 11, 501)");
  for (auto [e, k] : {std::pair{1, 10}, {1, 11}, {2, 12}})
    C().ExecSQL("INSERT INTO TMP_OKA_EMP_TMOVSERRET_TEMP (BDSESSAO, BDCODEMP, BDCHAVE) VALUES (9, " + std::to_string(e) +
                ", " + std::to_string(k) + ")");
  const std::string w = GetIntegracaoFolhaTNFCONT("SER", nullptr, 9);
  EXPECT_EQ(w, "EXECUTE PROCEDURE SP_GRAVAR_NFCONT_INSS_ENT_SER(9, 502,'SER');");
  C().ExecSQL(w);
  const char* wLigacoes = "SELECT LIST(BDCHAVEYK || ':' || BDCHAVERH) FROM (SELECT BDCHAVEYK, BDCHAVERH FROM "
                          "TOL_OKA_EMP_TSERINSSCONT ORDER BY 1)";
  EXPECT_EQ(C().ValorSQL(wLigacoes).AsString(), "10:500,11:501,12:502");
  // The paid note is left as it was; the others carry their entry's values.
  EXPECT_TRUE(C().ValorSQL("SELECT BDVALNF FROM HDWF_EMP_TNFCONT WHERE BDCHAVE = 500").IsNull());
  EXPECT_EQ(C().ValorSQL("SELECT COUNT(*) FROM HDWF_EMP_TNFCONT WHERE BDCHAVE IN (501, 502) AND BDVALNF = 110 AND "
                         "BDCODTER = 45 AND BDREFNF = 202403 AND BDTIPOLAN = 100").AsInt64(),
            2);
  EXPECT_EQ(C().ValorSQL("SELECT BDNOTAFISCAL FROM HDWF_EMP_TNFCONT WHERE BDCODEMP = 2 AND BDCHAVE = 502").AsString(),
            "N12");
  // A second run rewrites the same notes instead of adding to them.
  const std::string w2 = GetIntegracaoFolhaTNFCONT("SER", nullptr, 9);
  EXPECT_EQ(w2, "EXECUTE PROCEDURE SP_GRAVAR_NFCONT_INSS_ENT_SER(9, 504,'SER');");
  C().ExecSQL(w2);
  EXPECT_EQ(C().ValorSQL(wLigacoes).AsString(), "10:500,11:501,12:502");
  EXPECT_EQ(C().ValorSQL("SELECT COUNT(*) FROM HDWF_EMP_TNFCONT").AsInt64(), 3);
}

TEST(TrocaCondicaoPagamento, TextosDasInstrucoes) {
  EXPECT_EQ(TTrocaTemp::GetInsertParcelas_CondPgto(3, 0, 50, 0, 1, "PL'A", "OKA_EMP_TMOVSAI", 15),
            " INSERT INTO TMP_OKA_EMP_TMOVTROCA_CONDPGTO (bdCODEMP, bdCHAVE, bdCONDPGTODE, bdCONDPGTOPARA, "
            "bdMANTERPARCELAS, bdCODIGOPLA, bdDATAVENCTO)  SELECT m.bdCODEMP, m.bdCHAVE, m.bdCONDPGTO, 1, 'FALSE', "
            "'PL''A', 15  FROM OKA_EMP_TMOVSAI m  JOIN TMP_OKA_EMP_TMOVTROCA tmp ON (tmp.bdCODEMP = m.bdCODEMP AND "
            "tmp.bdCHAVE = m.bdCHAVE)  WHERE m.bdCODEMP = 3    AND m.bdCONDPGTO = 0  GROUP BY m.bdCODEMP, m.bdCHAVE, "
            "m.bdCONDPGTO; ");
  EXPECT_NE(TTrocaTemp::GetInsertParcelas_CondPgto(3, 1, 50, 0, 1, "", "OKA_EMP_TMOVSAI", 0)
                .find("   AND m.bdCHAVE BETWEEN 1 AND 50   AND m.bdCONDPGTO = 0 "),
            std::string::npos);
  EXPECT_THROW(TTrocaTemp::GetInsertParcelas_CondPgto(3, 0, 0, 0, 1, "", "OKA_EMP_TMOVSAI m; --", 0), Exception);

  EXPECT_EQ(TTrocaTemp::GetDeleteParcelas_CondPgto(3, 1, 9, "TMP_OKA_EMP_TMOVSAIPAR_TEMP", 0), "");
  const std::string wBase = TTrocaTemp::GetDeleteParcelas_CondPgto(3, 1, 9, "OKA_EMP_TMOVSAIPAR", 0);
  EXPECT_EQ(wBase,
            "DELETE FROM OKA_EMP_TMOVSAIPAR p WHERE p.bdCODEMP = 3   AND p.bdCHAVE BETWEEN 1 AND 9   AND EXISTS ( "
            "              SELECT *               FROM TMP_OKA_EMP_TMOVTROCA_CONDPGTO c               WHERE "
            "c.bdCODEMP = p.bdCODEMP                 AND c.bdCHAVE = p.bdCHAVE                 AND c.bdCODEMP = 3 "
            "                AND c.bdCHAVE BETWEEN 1 AND 9                 AND ((c.bdCONDPGTOPARA <> 1) OR "
            "                     (c.bdMANTERPARCELAS <> 'TRUE'))                ); ");
  EXPECT_NE(TTrocaTemp::GetDeleteParcelas_CondPgto(3, 1, 9, "TMP_OKA_EMP_TMOVSAIPAR_TEMP", 4).find("  AND p.bdSESSAO = 4 "),
            std::string::npos);
  EXPECT_THROW(TTrocaTemp::GetDeleteParcelas_CondPgto(3, 1, 9, "TEMPRESAS", 0), Exception);
}

TEST(DadosDCTF, CodigoDoLucroInicializacaoEGravacao) {
  TDadosDCTFExp d;
  for (auto [v, t] : {std::pair{0, "0"}, {1, "0"}, {6, "5"}, {7, "8"}}) {
    d.CODLUCRO = v;
    EXPECT_EQ(d.GetCODLUCRO(), t) << v;
  }
  TDadosDCTFExp n;
  EXPECT_FALSE(n.DadosInicializados());
  n.ConfiguracaoValida = true;
  EXPECT_FALSE(n.DadosInicializados());
  n.DCTFSEMANOANT = true;
  EXPECT_TRUE(n.DadosInicializados());

  TDadosDCTFExp r;
  r.CODEMP = 1;
  r.CODIGO = 2;
  r.CODLUCRO = 7;
  r.REFERENCIA = 202401;
  r.NUMRECIBO = "12'3";
  r.LEVBALANCO = true;
  r.PJINATIVA = 1;
  EXPECT_EQ(r.GetSQLInsertOrUpdate(),
            "UPDATE OR INSERT INTO OKA_INT_TDCTF (BDCODEMP, BDCODIGO, BDCODQUAL, BDCODLUCRO, BDREFERENCIA, "
            "BDTPDECLARACAO, BDNUMRECIBO, BDSITUACAO, BDDTEVENTO, BDLEVBALANCO, BDCOMDEBSCP, BDDCTFSEMANOANT, "
            "BDINIATVMESDEC, BDCRIVARMCAM,BDLei12_973_2014,BDSITPJMESDEC, BDPJINATIVA) \r\n"
            "                             VALUES (1, 2, 0, 7, 202401, 0, '12''3', 0, NULL, 'TRUE', 'FALSE', 'FALSE', "
            "'FALSE', 0, 0, 0, 1) \r\n"
            "                           MATCHING (BDCODEMP, BDCODIGO, BDREFERENCIA);\r\n");
  teste::TBancoTeste wBanco;
  wBanco.Conexao().ExecSQL(r.GetSQLInsertOrUpdate());
  r.DTEVENTO = EncodeDate(2024, 2, 29);
  wBanco.Conexao().ExecSQL(r.GetSQLInsertOrUpdate());
  auto l = wBanco.Conexao().ConsultaSQL("SELECT BDDTEVENTO, BDLEVBALANCO, BDNUMRECIBO FROM OKA_INT_TDCTF");
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(FormatDateTime("dd/mm/yyyy", l[0][0].AsDateTime()), "29/02/2024");
  EXPECT_EQ(l[0][2].AsString(), "12'3");
}

}  // namespace
