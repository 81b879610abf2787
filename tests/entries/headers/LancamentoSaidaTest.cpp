// Outgoing entry manager: the bulk import of exits (participant changed in the review, staged edits
// removed before the commit, the review query of the server's findings, the commit script of the
// session with its accounting and payroll notes, and a failing script reported), the city of an
// exit, the booklet link and the single-phase ICMS of staged items.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/items/uLancamentoItemSaidaDB.h"
#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ObjListaDAOConsulta.h"
#include "support/BancoTeste.h"
#include "support/OrfaosDocumentos.h"

using namespace escrita;

namespace {

class LancSaidaLote : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TLancamentoSaidaMGR* S = nullptr;
  std::string FS;

  void SQL(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  Variant Valor(const std::string& s) { return FBanco.Conexao().ValorSQL(s); }
  int Conta(const std::string& s) { return static_cast<int>(Valor("select count(*) from " + s).AsInt64()); }

  void SetUp() override {
    TAmbiente::SetReferenciaAtual(202403);
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF) VALUES (3550308, 'São Paulo', 26)");
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF) VALUES (3304557, 'Rio de Janeiro', 19)");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID) VALUES (1, 'Empresa', 3550308)");
    SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID) VALUES (46, 'Cliente', '12.345.678/0001-90', "
        "3304557)");
    S = TLancamentoSaidaMGR::CreateMgr(FDono.get(), false, true, true);
    FS = std::to_string(S->GetSessaoImp());
  }
  void TearDown() override { TAmbiente::SetReferenciaAtual(0); }

  void Encena(int prEmp, int prChave, const std::string& prExtra = "", const std::string& prValores = "") {
    SQL("INSERT INTO TMP_OKA_EMP_TMOVSAI_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDNUMDOCINI" + prExtra + ") VALUES (" + FS +
        ", " + std::to_string(prEmp) + ", " + std::to_string(prChave) + ", '" + std::to_string(prChave) + "'" +
        prValores + ")");
  }
  void EncenaItem(int prEmp, int prChave, int prOrdem) {
    SQL("INSERT INTO TMP_OKA_EMP_TMOVSAIITENS_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDORDEM, BDVLRCONTAB) VALUES (" + FS +
        ", " + std::to_string(prEmp) + ", " + std::to_string(prChave) + ", " + std::to_string(prOrdem) + ", 10)");
  }
  void EncenaContabil(int prChave, int prEmp = 1, const std::string& prValor = "10", const std::string& prScp = "NULL",
                      int prOrdem = 1) {
    SQL("INSERT INTO TMP_TLANC_CONTABILIZACAO_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDDEBITO, BDCREDITO, BDVALOR, "
        "BDCODEMPSCP, BDORDEM, BDFORMULA, BDDATA, BDREFERENCIA) VALUES (" + FS + ", " + std::to_string(prEmp) + ", " +
        std::to_string(prChave) + ", 11, 22, " + prValor + ", " + prScp + ", " + std::to_string(prOrdem) +
        ", 'NATVLAN(5102000)', '2024-03-05', 202403)");
  }
  // The postings of the books of prEmp: count and total.
  std::string Livro(int prEmp) {
    const auto l = FBanco.Conexao().ConsultaSQL("select count(*), coalesce(sum(BDVALOR), 0) from QNAB_EMPRESAS_TLAN "
                                                "where BDCODEMP = " + std::to_string(prEmp));
    return l[0][0].AsStringDef() + " / " + l[0][1].AsCurrency().ToFixed(2, '.');
  }
  // Every posting has one link of the exits naming its books and one account-update row; every link
  // has its posting.
  void ConfereLivros() {
    EXPECT_EQ(Conta("QNAB_EMPRESAS_TLAN l where not exists (select 1 from TOL_OKA_EMP_TMOVSAI t where "
                    "coalesce(nullif(t.BDCODEMPNAB, 0), t.BDCODEMP) = l.BDCODEMP and t.BDCHAVE = l.BDCHAVE)"),
              0);
    EXPECT_EQ(Conta("TOL_OKA_EMP_TMOVSAI t where not exists (select 1 from QNAB_EMPRESAS_TLAN l where "
                    "l.BDCODEMP = coalesce(nullif(t.BDCODEMPNAB, 0), t.BDCODEMP) and l.BDCHAVE = t.BDCHAVE)"),
              0);
    EXPECT_EQ(Conta("QNAB_EMPRESAS_TLAN l where not exists (select 1 from TOL_UPDATE_CONTA u where "
                    "u.BDCODEMP = l.BDCODEMP and u.BDCHAVELAN = l.BDCHAVE)"),
              0);
    // Debits equal credits in every transaction.
    EXPECT_EQ(Conta("(select BDTRANSACAO from QNAB_EMPRESAS_TLAN group by BDTRANSACAO having "
                    "sum(iif(BDDEBITO > 0, BDVALOR, 0)) <> sum(iif(BDCREDITO > 0, BDVALOR, 0)))"),
              0);
  }
};

TEST_F(LancSaidaLote, ParticipanteTrocadoNaRevisaoMantemACidade) {
  Encena(1, 501, ", BDCODCID", ", 3550308");
  Encena(1, 502);
  for (int c : {501, 502}) {
    S->Append();
    S->SetCODEMP(1);
    S->SetCHAVE(c);
    S->SetUpdateRegHugeFileForTpIntegracao("BDCODTER", Variant(46), ltNenhum);
    S->Post();
  }
  const auto w = FBanco.Conexao().ConsultaSQL(
      "select BDCHAVE, BDCODCID, BDCNPJ, BDNOMETER, BDSIGLAUFTER from TMP_OKA_EMP_TMOVSAI_TEMP order by BDCHAVE");
  ASSERT_EQ(w.size(), 2u);
  EXPECT_EQ(w[0][1].AsInt64(), 3550308);  // kept
  EXPECT_EQ(w[1][1].AsInt64(), 3304557);  // the participant's
  for (const auto& l : w) {
    EXPECT_EQ(l[2].AsString(), "12.345.678/0001-90");
    EXPECT_EQ(l[3].AsString(), "Cliente");
    EXPECT_EQ(l[4].AsString(), "RJ");
  }
}

TEST_F(LancSaidaLote, EdicoesComParticipanteTrocadoSaemAntesDaGravacao) {
  SQL("INSERT INTO OKA_EMP_TMOVSAI (BDCODEMP, BDCHAVE) VALUES (1, 5)");
  Encena(1, 601, ", BDALTCODTER, BDEDITCHAVE", ", 46, 5");
  Encena(1, 602, ", BDEDITCHAVE", ", 5");
  Encena(1, 603, ", BDALTCODTER, BDEDITCHAVE", ", 46, 99");
  SQL(S->GetDeleteHugeFileForTpIntegracao());
  EXPECT_EQ(Conta("TMP_OKA_EMP_TMOVSAI_TEMP where BDCHAVE = 601"), 0);
  EXPECT_EQ(Conta("TMP_OKA_EMP_TMOVSAI_TEMP"), 2);
}

// The commit script's pass over the staged headers before the copy: the staged edits whose
// participant changed leave the session (for their company only, held or not) and are linked to no
// one; a header without a participant code takes its document's one as the copy stores it, and a
// held one in the session, when the run keeps the held ones; in a run with a screen the held ones
// leave with the session. Each case is a session of its own; the confirm runs twice.
TEST_F(LancSaidaLote, GravacaoTiraAsEdicoesDeParticipanteTrocadoEVinculaAsDemais) {
  SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP) VALUES (2, 'Outra')");
  SQL("INSERT INTO OKA_EMP_TMOVSAI (BDCODEMP, BDCHAVE, BDNUMDOCINI, BDCODTER) VALUES (1, 5, 'antigo', 46)");
  const std::string cDoc = "'12.345.678/0001-90'";
  struct TCaso {
    const char* FNome;
    bool FMantem;  // the run keeps the held exits staged (no screen)
    std::vector<std::pair<int, std::string>> FEncenadas;  // company, then "key, columns | values"
    std::vector<std::string> FGuardadas;                  // company|key|number|participant
    std::vector<std::string> FRestantes;                  // company|key|participant
  } cCasos[] = {
      {"nothing edited, no screen", true,
       {{1, "601|, BDCNPJ|, " + cDoc}, {1, "602|, BDCODTER|, 46"}},
       {"1|5|antigo|46", "1|601|601|46", "1|602|602|46"},
       {}},
      {"edits, no screen", true,
       {{1, "601|, BDALTCODTER, BDEDITCHAVE, BDCNPJ|, 1, 5, " + cDoc},
        {1, "602|, BDALTCODTER, BDEDITCHAVE, BDINCONSISTENTE, BDCNPJ|, 0, 5, 1, " + cDoc},
        {1, "603|, BDALTCODTER, BDEDITCHAVE, BDCNPJ|, 1, 99, " + cDoc},
        {2, "604|, BDALTCODTER, BDEDITCHAVE, BDCNPJ|, 1, 5, " + cDoc},
        {1, "605|, BDINCONSISTENTE, BDCNPJ|, 1, " + cDoc},
        {1, "606|, BDCNPJ|, '99.999.999/0001-99'"}},
       {"1|5|antigo|46", "1|99|603|46", "1|606|606|null", "2|5|604|46"},
       {"1|605|46"}},
      {"edits, with a screen", false,
       {{1, "601|, BDALTCODTER, BDEDITCHAVE, BDCNPJ|, 1, 5, " + cDoc},
        {1, "602|, BDEDITCHAVE, BDCNPJ|, 5, " + cDoc},
        {1, "605|, BDINCONSISTENTE, BDCNPJ|, 1, " + cDoc}},
       {"1|5|602|46"},
       {}},
  };
  auto wLinhas = [&](const std::string& prSQL) {
    std::vector<std::string> w;
    for (const auto& l : FBanco.Conexao().ConsultaSQL(prSQL)) {
      std::string t;
      for (const auto& c : l) t += (t.empty() ? "" : "|") + (c.IsNull() ? std::string("null") : c.AsString());
      w.push_back(t);
    }
    return w;
  };
  for (const TCaso& c : cCasos) {
    SCOPED_TRACE(c.FNome);
    SQL("DELETE FROM OKA_EMP_TMOVSAI WHERE NOT (BDCODEMP = 1 AND BDCHAVE = 5)");
    SQL("UPDATE OKA_EMP_TMOVSAI SET BDNUMDOCINI = 'antigo', BDCODTER = 46");
    S = TLancamentoSaidaMGR::CreateMgr(FDono.get(), false, true, true);
    FS = std::to_string(S->GetSessaoImp());
    S->SetMantemInconsistentesNaSessao(c.FMantem);
    for (const auto& [wEmp, e] : c.FEncenadas) {
      const size_t a = e.find('|'), b = e.find('|', a + 1);
      Encena(wEmp, std::stoi(e.substr(0, a)), e.substr(a + 1, b - a - 1), e.substr(b + 1));
    }
    for (int wVez = 1; wVez <= 2; ++wVez) {
      SCOPED_TRACE("confirm " + std::to_string(wVez));
      ASSERT_TRUE(S->GravaTemporarioNaBase()) << S->GetErroGravacao();
      EXPECT_EQ(wLinhas("select BDCODEMP, BDCHAVE, BDNUMDOCINI, BDCODTER from OKA_EMP_TMOVSAI order by 1, 2"),
                c.FGuardadas);
      EXPECT_EQ(wLinhas("select BDCODEMP, BDCHAVE, BDCODTER from TMP_OKA_EMP_TMOVSAI_TEMP where BDSESSAO = " + FS +
                        " order by 1, 2"),
                c.FRestantes);
      ConfereLivros();
      EXPECT_EQ(teste::DescreveOrfaos(teste::OrfaosDocumentos(FBanco.Conexao())), "");
    }
    SQL("DELETE FROM TMP_OKA_EMP_TMOVSAI_TEMP");
  }
}

TEST_F(LancSaidaLote, ConsultaDasInconsistenciasDoServidor) {
  SQL("INSERT INTO TINCONSISTENCIAS (BDID, BDORDEM, BDCODINCONSISTENCIA, BDDESCRICAO, BDCLASSIFICACAO) VALUES "
      "(1, 1, 28, 'Conta não configurada', 'Contábil')");
  SQL("INSERT INTO OKA_INCON_TMOVSAI (BDSESSAO, BDCODEMP, BDCHAVE, BDORDEM, BDORDEMPRO, BDTIPOINCON, "
      "BDCODINCONSISTENCIA, BDCONDPGTO, BDCODNAT) VALUES (" + FS + ", 1, 501, 2, 3, 3, 28, 1, 5102000)");
  SQL("INSERT INTO OKA_INCON_TMOVSAI (BDSESSAO, BDCODEMP, BDCHAVE, BDTIPOINCON, BDCODINCONSISTENCIA) VALUES (" + FS +
      ", 1, 502, 1, 28)");
  SQL("INSERT INTO OKA_INCON_TMOVSAI (BDSESSAO, BDCODEMP, BDCHAVE, BDTIPOINCON, BDCODINCONSISTENCIA) VALUES (" +
      std::to_string(S->GetSessaoImp() + 1) + ", 1, 503, 1, 28)");
  S->SetCodEmpresa(1);
  const auto w = FBanco.Conexao().ConsultaSQL("select * from (" + S->GetSQLInconsistencias_HugeFile() +
                                              ") order by BDWHERE");
  ASSERT_EQ(w.size(), 2u);
  EXPECT_EQ(w[0][0].AsString(),
            "Lançamento de saída - Chave: 501 - Ordem: 2 - Ordem produto: 3 - Conta não configurada (plano 0 - CFOP: "
            "5.102-000 - condição: Prazo). ");
  EXPECT_EQ(w[0][1].AsInt64(), 2);
  EXPECT_EQ(w[0][2].AsString(), "WHERE BDSESSAO=" + FS + " AND BDCODEMP=1 AND BDCHAVE = 501 AND BDORDEM=2 AND BDORDEMPRO=3;");
  EXPECT_EQ(w[0][3].AsString(), "TMP_OKA_EMP_TMOVSAI_TEMP");
  EXPECT_EQ(w[1][2].AsString(), "WHERE BDSESSAO=" + FS + " AND BDCODEMP=1 AND BDCHAVE = 502;");
}

TEST_F(LancSaidaLote, GravacaoCopiaAsSaidasConsistentesEContabiliza) {
  SQL("INSERT INTO OKA_EMP_TMOVSAI (BDCODEMP, BDCHAVE, BDNUMDOCINI) VALUES (1, 7, 'antigo')");
  SQL("INSERT INTO OKA_EMP_TMOVSAIITENS (BDCODEMP, BDCHAVE, BDORDEM) VALUES (1, 7, 9)");
  Encena(1, 501);
  EncenaItem(1, 501, 1);
  EncenaItem(1, 501, 2);
  Encena(1, 502, ", BDINCONSISTENTE", ", 1");
  EncenaItem(1, 502, 1);
  Encena(1, 503, ", BDEDITCHAVE", ", 7");
  EncenaItem(1, 503, 1);
  EncenaContabil(501);
  EncenaContabil(501);
  EncenaContabil(502);
  // Neither deductions nor a rural producer: the commit and the accounting.
  const auto wScript = S->GetScriptGravacao();
  ASSERT_EQ(wScript.size(), 3u);
  EXPECT_EQ(wScript[0].rfind("EXECUTE PROCEDURE SP_COMMIT_IMP_SAIDA(" + FS + ", ", 0), 0u);
  EXPECT_EQ(wScript[2].rfind("EXECUTE PROCEDURE SP_CONTABILIZAR_LANCAMENTO(" + FS + ", ", 0), 0u);

  ASSERT_TRUE(S->GravaTemporarioNaBase()) << S->GetErroGravacao();
  EXPECT_EQ(Conta("OKA_EMP_TMOVSAI"), 2);
  EXPECT_EQ(Valor("select BDNUMDOCINI from OKA_EMP_TMOVSAI where BDCHAVE = 7").AsString(), "503");
  EXPECT_EQ(Conta("OKA_EMP_TMOVSAIITENS where BDCHAVE = 501"), 2);
  EXPECT_EQ(Conta("OKA_EMP_TMOVSAIITENS where BDCHAVE = 7"), 1);
  EXPECT_EQ(Conta("OKA_EMP_TMOVSAIITENS where BDCHAVE = 7 and BDORDEM = 1"), 1);
  EXPECT_EQ(Conta("OKA_EMP_TMOVSAI where BDCHAVE in (502, 503)"), 0);
  EXPECT_EQ(Conta("TMP_OKA_EMP_TMOVSAI_TEMP"), 0);
  EXPECT_EQ(Conta("TMP_OKA_EMP_TMOVSAIITENS_TEMP"), 0);
  // The postings of the committed exit only: the last two keys of the block, one transaction.
  const auto wLan = FBanco.Conexao().ConsultaSQL("select BDCHAVE, BDTRANSACAO from QNAB_EMPRESAS_TLAN order by BDCHAVE");
  ASSERT_EQ(wLan.size(), 2u);
  EXPECT_EQ(wLan[1][0].AsInt64() - wLan[0][0].AsInt64(), 1);
  EXPECT_EQ(wLan[0][1].AsInt64(), wLan[1][1].AsInt64());
  EXPECT_EQ(Conta("TMP_TLANC_CONTABILIZACAO_TEMP"), 0);
  // Nothing is copied twice.
  ASSERT_TRUE(S->GravaTemporarioNaBase()) << S->GetErroGravacao();
  EXPECT_EQ(Conta("OKA_EMP_TMOVSAIITENS"), 3);
}

// The bulk commit posts like the on-line path: each posting with its link to the exit's item naming
// its books (an SCP item's in the SCP company's) and its account-update row. Imported again, the
// exit keeps one set of postings; cancelled (its links deleted), none.
TEST_F(LancSaidaLote, SaidaImportadaDeNovoECanceladaDeixaUmConjuntoENenhum) {
  SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP) VALUES (9, 'SCP')");
  Encena(1, 501);
  EncenaItem(1, 501, 1);
  EncenaItem(1, 501, 2);
  EncenaContabil(501, 1, "1000");
  EncenaContabil(501, 1, "300", "9", 2);
  ASSERT_TRUE(S->GravaTemporarioNaBase()) << S->GetErroGravacao();
  EXPECT_EQ(Livro(1), "1 / 1000.00");
  EXPECT_EQ(Livro(9), "1 / 300.00");
  EXPECT_EQ(Conta("TOL_OKA_EMP_TMOVSAI where BDCODEMP = 1 and BDCHAVESAI = 501 and BDORDEM = 1 and BDCODEMPNAB = 1 "
                  "and BDFORMULA = 'NATVLAN(5102000)'"),
            1);
  EXPECT_EQ(Conta("TOL_OKA_EMP_TMOVSAI where BDCODEMP = 1 and BDCHAVESAI = 501 and BDORDEM = 2 and BDCODEMPNAB = 9"),
            1);
  // The posting's family is known to a later re-accounting.
  EXPECT_EQ(Conta("TOL_UPDATE_CONTA where BDCODEMP = 1 and BDCLASSIFBUSCA containing '.A00000111'"), 1);
  ConfereLivros();

  // The same exit imported again (the staged row edits the stored one).
  Encena(1, 601, ", BDEDITCHAVE", ", 501");
  EncenaItem(1, 601, 1);
  EncenaItem(1, 601, 2);
  EncenaContabil(601, 1, "1000");
  EncenaContabil(601, 1, "300", "9", 2);
  ASSERT_TRUE(S->GravaTemporarioNaBase()) << S->GetErroGravacao();
  EXPECT_EQ(Livro(1), "1 / 1000.00");
  EXPECT_EQ(Livro(9), "1 / 300.00");
  EXPECT_EQ(Conta("TOL_OKA_EMP_TMOVSAI where BDCHAVESAI = 501"), 2);
  ConfereLivros();

  // Cancelled: the cancellation deletes the exit's links, and its postings go with them.
  SQL("delete from TOL_OKA_EMP_TMOVSAI s where s.BDCODEMP = 1 and s.BDCHAVESAI = 501");
  EXPECT_EQ(Livro(1), "0 / 0.00");
  EXPECT_EQ(Livro(9), "0 / 0.00");
  EXPECT_EQ(Conta("TOL_UPDATE_CONTA"), 0);
}

// Keys are reserved per company of the session: a session of two companies commits even when the
// second company already holds postings (written by other means) above the first one's.
TEST_F(LancSaidaLote, SessaoDeDuasEmpresasReservaChavesDeCadaUma) {
  SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP) VALUES (2, 'Outra')");
  TContabilidadeMetodosClient wServidor(&FBanco.Conexao());
  const int wProxima = wServidor.GetChaveLancamentoContabil(1, 1) + 1;
  for (int k = wProxima; k < wProxima + 20; ++k)
    SQL("INSERT INTO QNAB_EMPRESAS_TLAN (BDCODEMP, BDCHAVE, BDVALOR) VALUES (2, " + std::to_string(k) + ", 1)");
  Encena(1, 501);
  EncenaItem(1, 501, 1);
  EncenaContabil(501, 1, "40");
  Encena(2, 502);
  EncenaItem(2, 502, 1);
  EncenaContabil(502, 2, "70");
  EncenaContabil(502, 2, "5", "NULL", 2);
  ASSERT_TRUE(S->GravaTemporarioNaBase()) << S->GetErroGravacao();
  EXPECT_EQ(Livro(1), "1 / 40.00");
  EXPECT_EQ(Livro(2), "22 / 95.00");
  EXPECT_EQ(Conta("TOL_OKA_EMP_TMOVSAI where BDCODEMP = 2 and BDCHAVESAI = 502"), 2);
  // Transactions: one per exit, never shared between the two companies.
  EXPECT_EQ(Conta("(select distinct BDTRANSACAO from QNAB_EMPRESAS_TLAN where BDCODEMP = 2 and BDDCTO = 'SAI 502')"), 1);
  EXPECT_NE(Valor("select BDTRANSACAO from QNAB_EMPRESAS_TLAN where BDCODEMP = 1").AsInt64(),
            Valor("select first 1 BDTRANSACAO from QNAB_EMPRESAS_TLAN where BDDCTO = 'SAI 502'").AsInt64());
}

// A block whose keys another posting took in between is refused with the reason, and nothing of
// the session is written.
TEST_F(LancSaidaLote, ChaveReservadaJaUsadaRecusaAPostagem) {
  Encena(1, 501);
  EncenaItem(1, 501, 1);
  EncenaContabil(501, 1, "40");
  SQL("INSERT INTO TMP_TLANC_CONTAB_CODEMPSCP_TEMP (BDSESSAO, BDCODEMPSCP, BDCHAVECONT, BDTRANSACAO, BDQTDCHAVES) "
      "VALUES (" + FS + ", 1, 900, 50, 1)");
  SQL("INSERT INTO QNAB_EMPRESAS_TLAN (BDCODEMP, BDCHAVE, BDVALOR) VALUES (1, 900, 1)");
  std::string wErro;
  try {
    TEscopoTransacao t(FBanco.Conexao());
    SQL("EXECUTE PROCEDURE SP_COMMIT_IMP_SAIDA(" + FS + ", 0, 0)");
    SQL("EXECUTE PROCEDURE SP_CONTABILIZAR_LANCAMENTO(" + FS + ", 0, 1, 0, 'SAI')");
    t.Commit();
  } catch (const std::exception& e) {
    wErro = e.what();
  }
  EXPECT_NE(wErro.find("já usadas por outros lançamentos"), std::string::npos) << wErro;
  EXPECT_EQ(Conta("OKA_EMP_TMOVSAI"), 0);
  EXPECT_EQ(Conta("QNAB_EMPRESAS_TLAN"), 1);
}

// The copy of one exit fails: the session's exits are then written one at a time, the one refused
// leaves nothing of itself and is told with the database's reason, the other is stored with its
// item and posting.
TEST_F(LancSaidaLote, ScriptQueFalhaNaoDeixaNadaEInformaOErro) {
  SQL("INSERT INTO OKA_EMP_TMOVSAI (BDCODEMP, BDCHAVE) VALUES (1, 502)");
  Encena(1, 501);
  EncenaItem(1, 501, 1);
  Encena(1, 502);  // its key is taken: the copy fails
  EncenaContabil(501);
  ASSERT_TRUE(S->GravaTemporarioNaBase()) << S->GetErroGravacao();
  ASSERT_EQ(S->GetDocumentosRecusados().size(), 1u);
  EXPECT_NE(S->GetDocumentosRecusados()[0].find("OKA_EMP_TMOVSAI"), std::string::npos) << S->GetDocumentosRecusados()[0];
  EXPECT_EQ(Conta("OKA_EMP_TMOVSAI"), 2);
  EXPECT_EQ(Conta("OKA_EMP_TMOVSAIITENS"), 1);
  EXPECT_EQ(Conta("QNAB_EMPRESAS_TLAN"), 1);
  EXPECT_EQ(Conta("TMP_OKA_EMP_TMOVSAI_TEMP"), 1);  // the refused one, still staged for another try
}

TEST_F(LancSaidaLote, DeducoesEProdutorRuralVaoParaAFolha) {
  SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCLATRI, BDTIPOCAEPF, BDCODNATJUR) VALUES (2, 'Produtor', 21, 2, "
      "'4120')");
  Encena(2, 801, ", BDVALORNOTA, BDCODTER", ", 500, 46");
  SQL("INSERT INTO TMP_OKA_EMP_TMOVSAIDED_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDRETINSS) VALUES (" + FS + ", 2, 801, 55)");
  SQL("INSERT INTO TMP_OKA_EMP_TMOVSAIFUNRURAL_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDORDEMINDCOM, BDVLRFUNRURAL) "
      "VALUES (" + FS + ", 2, 801, 3, 7.5)");
  const auto wScript = S->GetScriptGravacao();
  ASSERT_EQ(wScript.size(), 4u);
  EXPECT_NE(wScript[3].find(", TRUE)"), std::string::npos);
  ASSERT_TRUE(S->GravaTemporarioNaBase()) << S->GetErroGravacao();
  const auto wNota = FBanco.Conexao().ConsultaSQL("select BDCHAVE, BDVALINSS, BDVALNF from HDWF_EMP_TNOTASFISCAIS");
  ASSERT_EQ(wNota.size(), 1u);
  EXPECT_EQ(wNota[0][1].AsCurrency(), Currency::Parse("55"));
  EXPECT_EQ(Valor("select BDCHAVERH from TOL_OKA_EMP_TSAIINSS where BDCODEMP = 2 and BDCHAVEYK = 801").AsInt64(),
            wNota[0][0].AsInt64());
  // The note took the last key of its block: the next block starts right after it.
  TFolhaMetodosClient wFolha;
  EXPECT_EQ(wFolha.GetChave_HDWF_EMP_TNOTASFISCAIS(2, 1), wNota[0][0].AsInt64() + 1);
  EXPECT_EQ(Valor("select BDVLRFUNRURAL from HDW_EMP_TCOMERCNFPRODRURAL where BDCHAVEYK = 801").AsCurrency(),
            Currency::Parse("7.5"));
  EXPECT_EQ(Conta("OKA_EMP_TMOVSAIDED"), 1);
  EXPECT_EQ(Conta("OKA_EMP_TMOVSAIFUNRURAL"), 1);
}

TEST_F(LancSaidaLote, ICMSMonofasicoDosItensEncenados) {
  auto* I = TLancamentoItemSaidaMGR::CreateMgr(S, false, true, true);
  S->AddAggregateDAO(I);
  SQL("INSERT INTO TMP_OKA_EMP_TMOVSAIITENS_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDORDEM, BDVLRST, BDVLRMONOST, "
      "BDVLRCONTAB, BDVLRMONOCONTAB) VALUES (" + FS + ", 1, 1, 1, 5, 10, 100, 10)");
  SQL("INSERT INTO TMP_OKA_EMP_TMOVSAIITENS_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDORDEM, BDVLRMONOST) VALUES (" + FS +
      ", 1, 1, 2, 3)");
  S->AtualizaICMSMono();
  EXPECT_EQ(Valor("select BDVLRST from TMP_OKA_EMP_TMOVSAIITENS_TEMP where BDORDEM = 1").AsCurrency(), Currency::Parse("15"));
  EXPECT_EQ(Valor("select BDVLRCONTAB from TMP_OKA_EMP_TMOVSAIITENS_TEMP where BDORDEM = 1").AsCurrency(),
            Currency::Parse("110"));
  EXPECT_EQ(Valor("select BDVLRST from TMP_OKA_EMP_TMOVSAIITENS_TEMP where BDORDEM = 2").AsCurrency(), Currency::Parse("3"));
}

TEST(LancSaidaEdicao, CidadeTalaoEListaDeConsulta) {
  teste::TBancoTeste wBanco;
  TComponent wDono(nullptr);
  auto* S = TLancamentoSaidaMGR::CreateMgr(&wDono, true);
  EXPECT_NE(S->GetOKA_EMP_TMOVSAIFUNRURAL(), nullptr);
  EXPECT_NE(S->GetDAOConhecimentoTransporteSintegra(), nullptr);
  EXPECT_TRUE(S->FBloqClienteInformarChave);
  S->Append();
  S->SetCODEMP(1);
  S->SetCHAVE(1);
  S->SetCODCID(3550308);
  S->SetCHAVETALON(12);
  S->SetNullCHAVETALON();
  EXPECT_TRUE(S->FieldByName("BDCHAVETALON").IsNull());
  S->Post();
  S->AjustaCidadeLancamento(3304557);
  EXPECT_EQ(S->GetCODCID(), 3304557);
  EXPECT_EQ(S->GetState(), sdBrowserDAO);
  TObjListaDAOConsulta wLista(&wDono);
  S->SetObjListaDaoConsulta(&wLista);
  S->AdicionarListaDAOConsulta();
  S->AdicionarListaDAOConsulta();
  EXPECT_EQ(wLista.Count(), 1);
  const int a = TLancamentoSaidaMGR::GetChaveLancamento(1, 0, 2);
  EXPECT_EQ(TLancamentoSaidaMGR::GetChaveLancamento(1, 0, 1), a + 1);
}

}  // namespace
