// Transfer of entries between companies: the list of chosen entries completed from the kind's own
// items, the keys of the destination company (one per copied header), the refusal of a locked
// month, and the server step that moves and posts in one transaction.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "entries/accounting/uTransferenciaLancamentos.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ControleChavesTLAN.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StringList.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace {

class TransferenciaFixture_TL : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TTransferenciaLancamentos> FTransf = std::make_unique<TTransferenciaLancamentos>(nullptr);
  TStringList FLista{true};

  void Exec(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  int Inteiro(const std::string& s) {
    Variant v = FBanco.Conexao().ValorSQL(s);
    return v.IsNull() ? -1 : static_cast<int>(v.AsInt64Def());
  }
  std::string Texto(const std::string& s) {
    Variant v = FBanco.Conexao().ValorSQL(s);
    return v.IsNull() ? "<null>" : v.AsString();
  }
  void Adiciona(int prChave, int prOrdem, int prTipo, const char* prValor) {
    FLista.AddObject("", new TDadosLancamentoTransferencia(1, prChave, prOrdem, prTipo, Currency::Parse(prValor)));
  }

  void SetUp() override {
    TAmbiente::SetReferenciaAtual(202403);
    Exec("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP) VALUES (1, 'Origem')");
    Exec("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP) VALUES (2, 'Destino')");
    FTransf->SetCodEmp(1);
    FTransf->SetCodEmpDestino(2);
    FTransf->SetDtInicial(EncodeDate(2024, 3, 1));
  }
  void TearDown() override {
    TAmbiente::SetReferenciaAtual(0);
    TControleChavesTLAN::Limpa();
  }
  void ItemServico(int prChave, int prOrdem, const char* prValor) {
    Exec("INSERT INTO OKA_EMP_TMOVSERITENS (BDCODEMP, BDCHAVE, BDORDEM, BDVLRCONTAB) VALUES (1, " +
         std::to_string(prChave) + ", " + std::to_string(prOrdem) + ", " + prValor + ")");
  }
  std::string Linhas() {
    std::string w;
    for (const auto& l : FBanco.Conexao().ConsultaSQL(
             "SELECT BDCHAVE, BDORDEM, BDTIPO, BDVLRNOTA FROM TMP_OKA_EMP_TTRANSF_NF ORDER BY BDCHAVE, BDORDEM, BDTIPO"))
      w += l[0].AsString() + "/" + l[1].AsString() + "/" + l[2].AsString() + "/" + l[3].AsCurrency().ToFixed(2, '.') + " ";
    return w;
  }
};

TEST_F(TransferenciaFixture_TL, ListaCompletadaComItensDoProprioTipo) {
  FTransf->SetTipoLan(ttServico);
  ItemServico(10, 1, "40");
  ItemServico(10, 2, "50");
  ItemServico(10, 3, "60");
  ItemServico(20, 1, "70");
  ItemServico(20, 2, "80");
  ItemServico(30, 1, "90");
  // A partial row of entry 10 and entry 20 whole with its second item already listed whole.
  Adiciona(10, 0, 1, "100");
  Adiciona(20, 2, 0, "80");
  FTransf->PreencheLista(FLista);
  EXPECT_EQ("10/0/1/100.00 10/1/1/100.00 10/2/1/100.00 10/3/1/100.00 20/1/0/70.00 20/2/0/80.00 ",
            Linhas());

  // A partial entry with one item listed whole keeps it whole and gets no partial row for it.
  FLista.Clear();
  Adiciona(10, 0, 1, "100");
  Adiciona(10, 2, 0, "50");
  FTransf->PreencheLista(FLista);
  EXPECT_EQ("10/0/1/100.00 10/1/1/100.00 10/2/0/50.00 10/3/1/100.00 ", Linhas());

  // An incoming transfer reads the incoming items, never the service ones.
  FTransf->SetTipoLan(ttEntrada);
  Exec("INSERT INTO OKA_EMP_TMOVENTITENS (BDCODEMP, BDCHAVE, BDORDEM, BDVLRCONTAB) VALUES (1, 10, 7, 12.5)");
  FLista.Clear();
  Adiciona(10, 0, 0, "0");
  FTransf->PreencheLista(FLista);
  EXPECT_EQ("10/0/0/0.00 10/7/0/12.50 ", Linhas());
}

TEST_F(TransferenciaFixture_TL, CadaCabecalhoCopiadoRecebeChavePropria) {
  FTransf->SetTipoLan(ttEntrada);
  // Destination session empty: no block, the key table is untouched.
  Exec("INSERT INTO TMP_TCHAVE_TRANSFERENCIA (BDTABLE, BDCODTER, BDULTCHAVE) VALUES ('X', 0, 1)");
  FTransf->ReservaChavesDestino();
  EXPECT_EQ(1, Inteiro("SELECT COUNT(*) FROM TMP_TCHAVE_TRANSFERENCIA"));

  const int wSessao = FTransf->SessaoDestino();
  for (int k : {31, 17, 44})
    Exec("INSERT INTO TMP_OKA_EMP_TMOVENT_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDCODEMP_OLD) VALUES (" +
         std::to_string(wSessao) + ", 2, " + std::to_string(k) + ", 1)");
  FTransf->ReservaChavesDestino();
  std::set<int> wChaves;
  for (const auto& l : FBanco.Conexao().ConsultaSQL("SELECT BDEDITCHAVE FROM TMP_OKA_EMP_TMOVENT_TEMP ORDER BY BDCHAVE"))
    wChaves.insert(static_cast<int>(l[0].AsInt64Def()));
  ASSERT_EQ(3u, wChaves.size());
  const int wUltima = Inteiro("SELECT BDULTCHAVE FROM TMP_TCHAVE_TRANSFERENCIA");
  EXPECT_EQ(wUltima, *wChaves.rbegin());
  EXPECT_EQ(wUltima - 2, *wChaves.begin());
  EXPECT_EQ("TMP_OKA_EMP_TMOVENT_TEMP", Texto("SELECT TRIM(BDTABLE) FROM TMP_TCHAVE_TRANSFERENCIA"));
  // The lowest origin key takes the first key of the block.
  EXPECT_EQ(wUltima - 2, Inteiro("SELECT BDEDITCHAVE FROM TMP_OKA_EMP_TMOVENT_TEMP WHERE BDCHAVE = 17"));
  Exec("EXECUTE PROCEDURE SP_TRANSFERENCIA_GET_CHAVES_REL(0, 'ENT')");
}

TEST_F(TransferenciaFixture_TL, ValidacaoRecusaMesBloqueadoDeQualquerEmpresa) {
  Exec("INSERT INTO TMP_OKA_EMP_TTRANSF_NF (BDCODEMP, BDCHAVE, BDORDEM, BDTIPO, BDVLRNOTA) VALUES (1, 10, 0, 0, 0)");
  Exec("EXECUTE PROCEDURE SP_VALIDAR_TRANSFERENCIA(0, 1, 2, 202403, 'ENT')");
  struct Caso {
    int Empresa;
    const char* Ini;
    const char* Fim;
    bool Recusa;
  };
  const Caso wCasos[] = {{2, "2024-03-31", "2024-04-30", true},
                         {1, "2024-01-01", "2024-03-01", true},
                         {1, "2024-04-01", "2024-04-30", false},
                         {3, "2024-03-01", "2024-03-31", false}};
  int wCodigo = 0;
  for (const Caso& c : wCasos) {
    Exec("DELETE FROM TBLOQUEIO_LANCAMENTO");
    Exec("INSERT INTO TBLOQUEIO_LANCAMENTO (BDCODIGO, BDCODEMP, BDSISTEMA, BDDATAINI, BDDATAFIM) VALUES (" +
         std::to_string(++wCodigo) + ", " + std::to_string(c.Empresa) + ", 3, '" + c.Ini + "', '" + c.Fim + "')");
    if (c.Recusa) {
      try {
        Exec("EXECUTE PROCEDURE SP_VALIDAR_TRANSFERENCIA(0, 1, 2, 202403, 'ENT')");
        ADD_FAILURE() << "bloqueio da empresa " << c.Empresa << " aceito";
      } catch (const std::exception& e) {
        EXPECT_NE(std::string::npos, std::string(e.what()).find("Período bloqueado na empresa " + std::to_string(c.Empresa)))
            << e.what();
      }
    } else {
      EXPECT_NO_THROW(Exec("EXECUTE PROCEDURE SP_VALIDAR_TRANSFERENCIA(0, 1, 2, 202403, 'ENT')")) << c.Empresa;
    }
  }
  EXPECT_ANY_THROW(Exec("EXECUTE PROCEDURE SP_VALIDAR_TRANSFERENCIA(0, 1, 1, 202403, 'ENT')"));
}

TEST_F(TransferenciaFixture_TL, MovimentoNoServidorEmUmaTransacao) {
  FTransf->SetTipoLan(ttEntrada);
  Exec("INSERT INTO OKA_EMP_TMOVENT (BDCODEMP, BDCHAVE, BDVALORNOTA) VALUES (1, 10, 250)");
  Exec("INSERT INTO OKA_EMP_TMOVENTITENS (BDCODEMP, BDCHAVE, BDORDEM, BDVLRCONTAB) VALUES (1, 10, 1, 250)");
  Exec("INSERT INTO TMP_OKA_EMP_TTRANSF_NF (BDCODEMP, BDCHAVE, BDORDEM, BDTIPO, BDVLRNOTA) VALUES (1, 10, 1, 0, 250)");
  const std::string s = std::to_string(FTransf->SessaoDestino());
  Exec("INSERT INTO TMP_OKA_EMP_TMOVENT_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDCODEMP_OLD, BDEDITCHAVE, BDVALORNOTA) "
       "VALUES (" + s + ", 2, 10, 1, 500, 250)");
  Exec("INSERT INTO TMP_OKA_EMP_TMOVENTITENS_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDORDEM, BDVLRCONTAB) VALUES (" + s +
       ", 2, 10, 1, 250)");
  // An item of the destination already holding the new key makes the move fail after the header
  // was written: nothing of it stays and the error is the database's.
  Exec("INSERT INTO OKA_EMP_TMOVENTITENS (BDCODEMP, BDCHAVE, BDORDEM, BDVLRCONTAB) VALUES (2, 500, 1, 1)");
  EXPECT_ANY_THROW(FTransf->TransfereNoServidor());
  EXPECT_EQ(0, Inteiro("SELECT COUNT(*) FROM OKA_EMP_TMOVENT WHERE BDCODEMP = 2"));
  EXPECT_EQ(1, Inteiro("SELECT COUNT(*) FROM OKA_EMP_TMOVENT WHERE BDCODEMP = 1"));
  EXPECT_FALSE(FBanco.Conexao().InTransaction());

  Exec("DELETE FROM OKA_EMP_TMOVENTITENS WHERE BDCODEMP = 2");
  FTransf->TransfereNoServidor();
  EXPECT_EQ(250, Inteiro("SELECT BDVALORNOTA FROM OKA_EMP_TMOVENT WHERE BDCODEMP = 2 AND BDCHAVE = 500"));
  EXPECT_EQ(250, Inteiro("SELECT BDVLRCONTAB FROM OKA_EMP_TMOVENTITENS WHERE BDCODEMP = 2 AND BDCHAVE = 500"));
  EXPECT_EQ(0, Inteiro("SELECT COUNT(*) FROM OKA_EMP_TMOVENT WHERE BDCODEMP = 1"));
  EXPECT_EQ(0, Inteiro("SELECT COUNT(*) FROM OKA_EMP_TMOVENTITENS WHERE BDCODEMP = 1"));
}

TEST_F(TransferenciaFixture_TL, ErroDoMovimentoTrazOTextoDoBanco) {
  // A kind outside the three is refused by the procedure itself.
  try {
    Exec("EXECUTE PROCEDURE SP_TRANSFERENCIA_LAN(0, 1, 2, 202403, 'XYZ')");
    ADD_FAILURE();
  } catch (const std::exception& e) {
    EXPECT_NE(std::string::npos, std::string(e.what()).find("Tipo de lançamento inválido para a transferência: XYZ."));
  }
}

// A whole transfer run end to end: accounts of both companies, an incoming entry with two items,
// its withholdings and its posting in the origin.
class TransferenciaCompletaFixture_TL : public TransferenciaFixture_TL {
protected:
  void SetUp() override {
    TransferenciaFixture_TL::SetUp();
    Exec("INSERT INTO TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDCODPLAPADRAO, BDCODHIST) VALUES (1, 202401, 3, 7)");
    Exec("INSERT INTO TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDCODPLAPADRAO, BDCODHIST) VALUES (2, 202401, 4, 8)");
    Exec("INSERT INTO OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDCODPLANOONLINE) VALUES (1, 202401, 12)");
    Exec("INSERT INTO OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDCODPLANOONLINE) VALUES (2, 202401, 12)");
    Exec("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCONTABILIZA) VALUES (1102, 'TRUE')");
    Exec("INSERT INTO TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, BDCONTACREDPROV, "
         "BDHISTORICOPROV) VALUES (1, 12, 'NATVLAN(1102)', 101, 202, 5)");
    for (int k : {10, 11}) {
      Exec("INSERT INTO OKA_EMP_TMOVENT (BDCODEMP, BDCHAVE, BDNUMDOCINI, BDCONDPGTO, BDDATAENTRADAENT, BDVALORNOTA) "
           "VALUES (1, " + std::to_string(k) + ", '" + std::to_string(k) + "', 0, '2024-03-05', 250)");
      Exec("INSERT INTO OKA_EMP_TMOVENTITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDVLRCONTAB) VALUES (1, " +
           std::to_string(k) + ", 1, 1102, 150)");
      Exec("INSERT INTO OKA_EMP_TMOVENTITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDVLRCONTAB) VALUES (1, " +
           std::to_string(k) + ", 2, 1102, 100)");
      Exec("INSERT INTO OKA_EMP_TMOVENTRET (BDCODEMP, BDCHAVE, BDVLRPIS, BDVLRCOFINS) VALUES (1, " + std::to_string(k) +
           ", 1.63, 7.5)");
    }
    // The origin's posting of entry 10, reached through its link.
    Exec("INSERT INTO QNAB_EMPRESAS_TLAN (BDCODEMP, BDCHAVE, BDVALOR, BDDEBITO, BDCREDITO) VALUES (1, 900, 250, 101, 202)");
    Exec("INSERT INTO TOL_OKA_EMP_TMOVENT (BDCHAVE, BDCODEMP, BDCHAVEENT, BDORDEM) VALUES (900, 1, 10, 1)");
    FTransf->SetTipoLan(ttEntrada);
  }
  // Company 1's rows are as before the transfer.
  void OrigemIntacta() {
    EXPECT_EQ(2, Inteiro("SELECT COUNT(*) FROM OKA_EMP_TMOVENT WHERE BDCODEMP = 1"));
    EXPECT_EQ(4, Inteiro("SELECT COUNT(*) FROM OKA_EMP_TMOVENTITENS WHERE BDCODEMP = 1"));
    EXPECT_EQ(1, Inteiro("SELECT COUNT(*) FROM TOL_OKA_EMP_TMOVENT WHERE BDCODEMP = 1 AND BDCHAVEENT = 10"));
    EXPECT_EQ(1, Inteiro("SELECT COUNT(*) FROM QNAB_EMPRESAS_TLAN WHERE BDCODEMP = 1 AND BDCHAVE = 900"));
    EXPECT_EQ(0, Inteiro("SELECT COUNT(*) FROM OKA_EMP_TMOVENT WHERE BDCODEMP = 2"));
    EXPECT_EQ(0, Inteiro("SELECT COUNT(*) FROM OKA_EMP_TMOVENTITENS WHERE BDCODEMP = 2"));
    EXPECT_EQ(0, Inteiro("SELECT COUNT(*) FROM QNAB_EMPRESAS_TLAN WHERE BDCODEMP = 2"));
    EXPECT_FALSE(FBanco.Conexao().InTransaction());
  }
};

TEST_F(TransferenciaCompletaFixture_TL, EntradaInteiraMudaDeEmpresaComItensRetencoesELancamentos) {
  // Other rows of the entry: a product line, an installment and a status row; entry 11's stay.
  for (int c : {10, 11}) {
    Exec("INSERT INTO OKA_EMP_TMOVPROENT (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMPRO, BDVLRITEM) VALUES (1, " +
         std::to_string(c) + ", 1, 1, 150)");
    Exec("INSERT INTO OKA_EMP_TMOVENTPAR (BDCODEMP, BDCHAVE, BDORDEMPAR) VALUES (1, " + std::to_string(c) + ", 1)");
  }
  Adiciona(10, 0, 0, "0");
  FTransf->Transferir(FLista);

  // The origin keeps entry 11 only; the posting of entry 10 went with its link.
  EXPECT_EQ("11", Texto("SELECT LIST(BDCHAVE) FROM OKA_EMP_TMOVENT WHERE BDCODEMP = 1"));
  EXPECT_EQ(2, Inteiro("SELECT COUNT(*) FROM OKA_EMP_TMOVENTITENS WHERE BDCODEMP = 1"));
  EXPECT_EQ(1, Inteiro("SELECT COUNT(*) FROM OKA_EMP_TMOVENTRET WHERE BDCODEMP = 1"));
  EXPECT_EQ(0, Inteiro("SELECT COUNT(*) FROM QNAB_EMPRESAS_TLAN WHERE BDCODEMP = 1"));
  EXPECT_EQ(0, Inteiro("SELECT COUNT(*) FROM TOL_OKA_EMP_TMOVENT WHERE BDCODEMP = 1"));

  // The destination holds it under its new key, with items, withholdings and postings.
  const int k = Inteiro("SELECT BDCHAVE FROM OKA_EMP_TMOVENT WHERE BDCODEMP = 2");
  ASSERT_GT(k, 0);
  EXPECT_EQ(k, Inteiro("SELECT BDEDITCHAVE FROM TMP_OKA_EMP_TMOVENT_TEMP WHERE BDSESSAO = " +
                       std::to_string(FTransf->SessaoDestino())));
  const std::string c = " WHERE BDCODEMP = 2 AND BDCHAVE = " + std::to_string(k);
  EXPECT_EQ("10 2024-03-05 250.0000", Texto("SELECT TRIM(BDNUMDOCINI) || ' ' || BDDATAENTRADAENT || ' ' || BDVALORNOTA "
                                            "FROM OKA_EMP_TMOVENT" + c));
  EXPECT_EQ("1:150.0000,2:100.0000",
            Texto("SELECT LIST(BDORDEM || ':' || BDVLRCONTAB) FROM (SELECT BDORDEM, BDVLRCONTAB FROM "
                  "OKA_EMP_TMOVENTITENS" + c + " ORDER BY BDORDEM)"));
  EXPECT_EQ("1.6300 7.5000", Texto("SELECT BDVLRPIS || ' ' || BDVLRCOFINS FROM OKA_EMP_TMOVENTRET" + c));
  // The postings the item managers make for it: the first item carries the withholdings (no account is
  // configured for them, so its credit is the value net of them, in a posting of its own).
  EXPECT_EQ("1:150.00:101:0,1:140.87:0:202,2:100.00:101:202",
            Texto("SELECT LIST(V.BDORDEM || ':' || CAST(L.BDVALOR AS NUMERIC(18,2)) || ':' || COALESCE(L.BDDEBITO, 0) "
                  "|| ':' || COALESCE(L.BDCREDITO, 0)) FROM (SELECT * FROM TOL_OKA_EMP_TMOVENT WHERE BDCODEMP = 2 AND "
                  "BDCHAVEENT = " + std::to_string(k) + " ORDER BY BDORDEM, BDCHAVE) V JOIN QNAB_EMPRESAS_TLAN L ON "
                  "(L.BDCODEMP = 2 AND L.BDCHAVE = V.BDCHAVE)"));
  EXPECT_EQ(3, Inteiro("SELECT COUNT(*) FROM QNAB_EMPRESAS_TLAN WHERE BDCODEMP = 2"));
  EXPECT_EQ(0, Inteiro("SELECT COUNT(*) FROM TMP_TLANC_CONTABILIZACAO_TEMP"));
  EXPECT_EQ("150.0000", Texto("SELECT BDVLRITEM || '' FROM OKA_EMP_TMOVPROENT" + c + " AND BDORDEM = 1"));
  EXPECT_EQ(1, Inteiro("SELECT COUNT(*) FROM OKA_EMP_TMOVENTPAR" + c));
  EXPECT_EQ("11", Texto("SELECT LIST(BDCHAVE) FROM OKA_EMP_TMOVPROENT WHERE BDCODEMP = 1"));
  EXPECT_EQ("11", Texto("SELECT LIST(BDCHAVE) FROM OKA_EMP_TMOVENTPAR WHERE BDCODEMP = 1"));
  EXPECT_FALSE(FBanco.Conexao().InTransaction());

  // A second transfer on the same connection moves entry 11 alone, under another key.
  FLista.Clear();
  Adiciona(11, 0, 0, "0");
  FTransf->Transferir(FLista);
  EXPECT_EQ(0, Inteiro("SELECT COUNT(*) FROM OKA_EMP_TMOVENT WHERE BDCODEMP = 1"));
  EXPECT_EQ(2, Inteiro("SELECT COUNT(DISTINCT BDCHAVE) FROM OKA_EMP_TMOVENT WHERE BDCODEMP = 2"));
  EXPECT_EQ(4, Inteiro("SELECT COUNT(*) FROM OKA_EMP_TMOVENTITENS WHERE BDCODEMP = 2"));
  EXPECT_EQ(6, Inteiro("SELECT COUNT(*) FROM QNAB_EMPRESAS_TLAN WHERE BDCODEMP = 2"));
}

TEST_F(TransferenciaCompletaFixture_TL, FalhaDoServidorNaoGravaNadaETrazOTextoDoBanco) {
  // The destination's plan has no accounts for the nature: the entry would move without postings.
  Exec("UPDATE OKA_EMP_TPARLANCAMENTOS SET BDCODPLANOONLINE = 13 WHERE BDCODEMP = 2");
  Adiciona(10, 0, 0, "0");
  try {
    FTransf->Transferir(FLista);
    ADD_FAILURE() << "transferência sem contas aceita";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string::npos,
              std::string(e.what()).find("Conta contábil não configurada para NATVLAN(1102) no plano on-line 13 da "
                                         "empresa 2"))
        << e.what();
  }
  OrigemIntacta();

  // A partial value above the entry's value is refused before anything moves.
  Exec("UPDATE OKA_EMP_TPARLANCAMENTOS SET BDCODPLANOONLINE = 12 WHERE BDCODEMP = 2");
  FLista.Clear();
  Adiciona(10, 0, 1, "250.01");
  try {
    FTransf->Transferir(FLista);
    ADD_FAILURE() << "valor parcial acima do lançamento aceito";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string::npos, std::string(e.what()).find("Valor parcial 250.01 maior que o valor dos itens do "
                                                            "lançamento 10: 250.00."))
        << e.what();
  }
  OrigemIntacta();
}

TEST_F(TransferenciaCompletaFixture_TL, EntradaParcialRepostaNaOrigemOQueFica) {
  Exec("INSERT INTO OKA_EMP_TMOVPROENT (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMPRO, BDVLRITEM) VALUES (1, 10, 1, 1, 150)");
  Adiciona(10, 0, 1, "100");
  FTransf->Transferir(FLista);
  // The other rows of a partial entry stay with it.
  EXPECT_EQ("10", Texto("SELECT LIST(BDCHAVE) FROM OKA_EMP_TMOVPROENT WHERE BDCODEMP = 1"));
  EXPECT_EQ(0, Inteiro("SELECT COUNT(*) FROM OKA_EMP_TMOVPROENT WHERE BDCODEMP = 2"));
  const int k = Inteiro("SELECT BDCHAVE FROM OKA_EMP_TMOVENT WHERE BDCODEMP = 2");
  ASSERT_GT(k, 0);
  auto itens = [&](int prEmp, int prChave) {
    return Texto("SELECT LIST(BDORDEM || ':' || CAST(BDVLRCONTAB AS NUMERIC(18,2))) FROM (SELECT * FROM "
                 "OKA_EMP_TMOVENTITENS WHERE BDCODEMP = " + std::to_string(prEmp) + " AND BDCHAVE = " +
                 std::to_string(prChave) + " ORDER BY BDORDEM)");
  };
  auto lancamentos = [&](int prEmp, int prChave) {
    return Texto("SELECT LIST(V.BDORDEM || ':' || CAST(L.BDVALOR AS NUMERIC(18,2))) FROM (SELECT * FROM "
                 "TOL_OKA_EMP_TMOVENT WHERE BDCODEMP = " + std::to_string(prEmp) + " AND BDCHAVEENT = " +
                 std::to_string(prChave) + " ORDER BY BDORDEM, BDCHAVE) V JOIN QNAB_EMPRESAS_TLAN L ON (L.BDCODEMP = " +
                 std::to_string(prEmp) + " AND L.BDCHAVE = V.BDCHAVE)");
  };
  // 100.00 over 150/100: 60.00 and 40.00 move, 90.00 and 60.00 stay; each side posts what it holds,
  // the first item's credit net of the withholdings that side keeps (3.65 moved, 5.48 stayed).
  EXPECT_EQ("1:60.00,2:40.00", itens(2, k));
  EXPECT_EQ("1:90.00,2:60.00", itens(1, 10));
  EXPECT_EQ("1:60.00,1:56.35,2:40.00", lancamentos(2, k));
  EXPECT_EQ("1:90.00,1:84.52,2:60.00", lancamentos(1, 10));
  EXPECT_EQ(0, Inteiro("SELECT COUNT(*) FROM QNAB_EMPRESAS_TLAN WHERE BDCODEMP = 1 AND BDCHAVE = 900"));
  // Entry 11 and its withholdings are untouched; entry 10's withholdings are split.
  EXPECT_EQ("1:150.00,2:100.00", itens(1, 11));
  EXPECT_EQ("1.63 7.50", Texto("SELECT CAST(BDVLRPIS AS NUMERIC(18,2)) || ' ' || CAST(BDVLRCOFINS AS NUMERIC(18,2)) "
                               "FROM OKA_EMP_TMOVENTRET WHERE BDCODEMP = 1 AND BDCHAVE = 11"));
  EXPECT_EQ("0.65 3.00 / 0.98 4.50",
            Texto("SELECT (SELECT CAST(BDVLRPIS AS NUMERIC(18,2)) || ' ' || CAST(BDVLRCOFINS AS NUMERIC(18,2)) FROM "
                  "OKA_EMP_TMOVENTRET WHERE BDCODEMP = 2) || ' / ' || (SELECT CAST(BDVLRPIS AS NUMERIC(18,2)) || ' ' "
                  "|| CAST(BDVLRCOFINS AS NUMERIC(18,2)) FROM OKA_EMP_TMOVENTRET WHERE BDCODEMP = 1 AND BDCHAVE = 10) "
                  "FROM RDB$DATABASE"));
}

TEST_F(TransferenciaFixture_TL, ServicoParcialDivideValoresERetencoesAoCentavo) {
  FTransf->SetTipoLan(ttServico);
  Exec("INSERT INTO OKA_EMP_TMOVSER (BDCODEMP, BDCHAVE, BDVALORNOTA, BDDATAEMISSAO) VALUES (1, 20, 150, '2024-03-10')");
  ItemServico(20, 1, "40");
  ItemServico(20, 2, "50");
  ItemServico(20, 3, "60");
  Exec("UPDATE OKA_EMP_TMOVSERITENS SET BDVLRISSSER = BDVLRCONTAB * 0.05, BDALIQIRSER = 1.5 WHERE BDCODEMP = 1");
  Exec("INSERT INTO OKA_EMP_TMOVSERRET (BDCODEMP, BDCHAVE, BDVLRPIS, BDVLRCOFINS, BDVLRCSOCIAL, BDVLRIR, BDISSRET) "
       "VALUES (1, 20, 10, 20, 0, 1, 7.5)");
  Adiciona(20, 0, 1, "100");
  FTransf->Transferir(FLista);

  const int k = Inteiro("SELECT BDCHAVE FROM OKA_EMP_TMOVSER WHERE BDCODEMP = 2");
  ASSERT_GT(k, 0);
  const std::string d = " WHERE BDCODEMP = 2 AND BDCHAVE = " + std::to_string(k);
  const std::string o = " WHERE BDCODEMP = 1 AND BDCHAVE = 20";
  auto itens = [&](const std::string& w) {
    return Texto("SELECT LIST(BDORDEM || ':' || CAST(BDVLRCONTAB AS NUMERIC(18,2)) || ':' || CAST(BDVLRISSSER AS "
                 "NUMERIC(18,2)) || ':' || CAST(BDALIQIRSER AS NUMERIC(18,2))) FROM (SELECT * FROM "
                 "OKA_EMP_TMOVSERITENS" + w + " ORDER BY BDORDEM)");
  };
  // 100.00 over 40/50/60 in proportion, the residue on the last item; rates are kept.
  EXPECT_EQ("1:26.67:1.33:1.50,2:33.33:1.67:1.50,3:40.00:2.00:1.50", itens(d));
  EXPECT_EQ("1:13.33:0.67:1.50,2:16.67:0.83:1.50,3:20.00:1.00:1.50", itens(o));
  EXPECT_EQ("100.00", Texto("SELECT CAST(BDVALORNOTA AS NUMERIC(18,2)) || '' FROM OKA_EMP_TMOVSER" + d));
  EXPECT_EQ("50.00", Texto("SELECT CAST(BDVALORNOTA AS NUMERIC(18,2)) || '' FROM OKA_EMP_TMOVSER" + o));
  // Withheld taxes at the rates of the connection on 100.00, never above what the entry withholds;
  // the ISS withheld in proportion. Origin and destination add up to the stored amounts.
  const char* r = "SELECT CAST(BDVLRPIS AS NUMERIC(18,2)) || ' ' || CAST(BDVLRCOFINS AS NUMERIC(18,2)) || ' ' || "
                  "CAST(BDVLRCSOCIAL AS NUMERIC(18,2)) || ' ' || CAST(BDVLRIR AS NUMERIC(18,2)) || ' ' || "
                  "CAST(BDISSRET AS NUMERIC(18,2)) FROM OKA_EMP_TMOVSERRET";
  EXPECT_EQ("0.65 3.00 0.00 1.00 5.00", Texto(r + d));
  EXPECT_EQ("9.35 17.00 0.00 0.00 2.50", Texto(r + o));
}

// Service entries and what follows them: the payroll links (INSS note, contributory note and the
// services of a self-employed worker) and the postings that are not the items'.
class TransferenciaServicoFixture_TL : public TransferenciaFixture_TL {
protected:
  void SetUp() override {
    TransferenciaFixture_TL::SetUp();
    FTransf->SetTipoLan(ttServico);
    for (int k : {20, 21}) {
      const std::string c = std::to_string(k);
      Exec("INSERT INTO OKA_EMP_TMOVSER (BDCODEMP, BDCHAVE, BDCODTER, BDVALORNOTA, BDDATAEMISSAO) VALUES (1, " + c +
           ", 7, 150, '2024-03-10')");
      ItemServico(k, 1, "100");
      ItemServico(k, 2, "50");
    }
    // Entry 20: its INSS note 500 and the service 30 of worker 7 for its second item; entry 21: its
    // INSS note 501.
    Exec("INSERT INTO HDWF_EMP_TNOTASFISCAIS (BDCODEMP, BDCHAVE, BDNOTAFISCAL, BDVALINSS) VALUES (1, 500, '20', 16.5)");
    Exec("INSERT INTO TOL_OKA_EMP_TSERINSS (BDCODEMP, BDCHAVEYK, BDCHAVERH) VALUES (1, 20, 500)");
    Exec("INSERT INTO HDWF_EMP_TNOTASFISCAIS (BDCODEMP, BDCHAVE, BDNOTAFISCAL, BDVALINSS) VALUES (1, 501, '21', 9)");
    Exec("INSERT INTO TOL_OKA_EMP_TSERINSS (BDCODEMP, BDCHAVEYK, BDCHAVERH) VALUES (1, 21, 501)");
    Exec("INSERT INTO HDW_BASE_TSERVTERC (BDCODEMP, BDCODTER, BDCODSERV, BDDATASERV) VALUES (1, 7, 30, '2024-03-10')");
    Exec("INSERT INTO TOL_OKA_EMP_TSERAUTOFOLHA (BDCODEMP, BDCHAVEYK, BDORDEMYK, BDORIGEM, BDCODTERRH, BDCHAVERH) "
         "VALUES (1, 20, 2, 0, 7, 30)");
  }
  int Chave(const std::string& prTabela, int prTer) {
    return Inteiro("SELECT BDULTCHAVE FROM TMP_TCHAVE_TRANSFERENCIA WHERE TRIM(BDTABLE) = '" + prTabela +
                   "' AND BDCODTER = " + std::to_string(prTer));
  }
  // A posting of company 1 with key prChave and its link row in prVinculo to entry prEntrada.
  void Lancamento(const std::string& prVinculo, int prChave, int prEntrada, const std::string& prColunas = "",
                  const std::string& prValores = "") {
    const std::string c = std::to_string(prChave);
    Exec("INSERT INTO QNAB_EMPRESAS_TLAN (BDCODEMP, BDCHAVE, BDVALOR, BDDEBITO, BDCREDITO) VALUES (1, " + c +
         ", 10, 101, 202)");
    Exec("INSERT INTO " + prVinculo + " (BDCODEMP, BDCHAVE, BDCHAVELAN" + prColunas + ") VALUES (1, " + c + ", " +
         std::to_string(prEntrada) + prValores + ")");
  }
};

TEST_F(TransferenciaServicoFixture_TL, VinculosDaFolhaSeguemOLancamentoInteiroComChavesDoDestino) {
  // Worker 7 already has service 40 in the destination: the moved service is numbered above it.
  Exec("INSERT INTO HDW_BASE_TSERVTERC (BDCODEMP, BDCODTER, BDCODSERV) VALUES (2, 7, 40)");
  // Entry 20's contributory note.
  Exec("INSERT INTO HDWF_EMP_TNFCONT (BDCODEMP, BDCHAVE, BDVALNF) VALUES (1, 600, 150)");
  Exec("INSERT INTO TOL_OKA_EMP_TSERINSSCONT (BDCODEMP, BDCHAVEYK, BDCHAVERH) VALUES (1, 20, 600)");
  Adiciona(20, 0, 0, "0");
  Adiciona(21, 0, 1, "60");
  FTransf->Transferir(FLista);

  // Keys reserved: the headers, the INSS notes of both copied entries, the contributory note and
  // worker 7's services.
  const int wNotaCont = Chave("TOL_OKA_EMP_TSERINSSCONT", 0);
  ASSERT_GT(wNotaCont, 600);
  const int wNota = Chave("TOL_OKA_EMP_TSERINSS", 0);
  const int wServico = Chave("TOL_OKA_EMP_TSERAUTOFOLHA", 7);
  ASSERT_GT(wNota, 501);
  ASSERT_GT(wServico, 40);

  const int k = Inteiro("SELECT BDCHAVE FROM OKA_EMP_TMOVSER WHERE BDCODEMP = 2 AND BDVALORNOTA = 150");
  ASSERT_GT(k, 0);
  const std::string e = std::to_string(k);
  // Entry 20 took its note and its worker's service along, under keys of the destination's blocks
  // (the note the top key of its block of two: the other was counted for the partial entry).
  EXPECT_EQ(wNota, Inteiro("SELECT BDCHAVERH FROM TOL_OKA_EMP_TSERINSS WHERE BDCODEMP = 2 AND BDCHAVEYK = " + e));
  EXPECT_EQ("20 16.50", Texto("SELECT TRIM(BDNOTAFISCAL) || ' ' || CAST(BDVALINSS AS NUMERIC(18,2)) FROM "
                              "HDWF_EMP_TNOTASFISCAIS WHERE BDCODEMP = 2 AND BDCHAVE = " + std::to_string(wNota)));
  EXPECT_EQ("2/0/7/" + std::to_string(wServico),
            Texto("SELECT BDORDEMYK || '/' || BDORIGEM || '/' || BDCODTERRH || '/' || BDCHAVERH FROM "
                  "TOL_OKA_EMP_TSERAUTOFOLHA WHERE BDCODEMP = 2 AND BDCHAVEYK = " + e));
  EXPECT_EQ(1, Inteiro("SELECT COUNT(*) FROM HDW_BASE_TSERVTERC WHERE BDCODEMP = 2 AND BDCODTER = 7 AND "
                       "BDDATASERV = '2024-03-10' AND BDCODSERV = " + std::to_string(wServico)));
  // Nothing of entry 20 stays in the origin; the partial entry 21 keeps its note and link.
  EXPECT_EQ("21", Texto("SELECT LIST(BDCHAVEYK) FROM TOL_OKA_EMP_TSERINSS WHERE BDCODEMP = 1"));
  EXPECT_EQ("501", Texto("SELECT LIST(BDCHAVE) FROM HDWF_EMP_TNOTASFISCAIS WHERE BDCODEMP = 1"));
  EXPECT_EQ(0, Inteiro("SELECT COUNT(*) FROM TOL_OKA_EMP_TSERAUTOFOLHA WHERE BDCODEMP = 1"));
  EXPECT_EQ(0, Inteiro("SELECT COUNT(*) FROM HDW_BASE_TSERVTERC WHERE BDCODEMP = 1"));
  EXPECT_EQ(1, Inteiro("SELECT COUNT(*) FROM TOL_OKA_EMP_TSERINSS WHERE BDCODEMP = 2"));
  EXPECT_EQ(1, Inteiro("SELECT COUNT(*) FROM HDWF_EMP_TNOTASFISCAIS WHERE BDCODEMP = 2"));
  EXPECT_EQ(2, Inteiro("SELECT COUNT(*) FROM HDW_BASE_TSERVTERC WHERE BDCODEMP = 2"));
  EXPECT_EQ(wNotaCont, Inteiro("SELECT BDCHAVERH FROM TOL_OKA_EMP_TSERINSSCONT WHERE BDCODEMP = 2 AND BDCHAVEYK = " + e));
  EXPECT_EQ("150.00", Texto("SELECT CAST(BDVALNF AS NUMERIC(18,2)) || '' FROM HDWF_EMP_TNFCONT WHERE BDCODEMP = 2 AND "
                            "BDCHAVE = " + std::to_string(wNotaCont)));
  EXPECT_EQ(0, Inteiro("SELECT COUNT(*) FROM HDWF_EMP_TNFCONT WHERE BDCODEMP = 1"));
  EXPECT_EQ(0, Inteiro("SELECT COUNT(*) FROM TOL_OKA_EMP_TSERINSSCONT WHERE BDCODEMP = 1"));
}

TEST_F(TransferenciaServicoFixture_TL, ChavesDaFolhaSoParaServicosComVinculos) {
  const std::string s = std::to_string(FTransf->SessaoDestino());
  auto copia = [&](int prChave) {
    Exec("INSERT INTO TMP_OKA_EMP_TMOVSER_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDCODEMP_OLD, BDCODTER) VALUES (" + s +
         ", 2, " + std::to_string(prChave) + ", 1, 7)");
    for (int o : {1, 2})
      Exec("INSERT INTO TMP_OKA_EMP_TMOVSERITENS_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDORDEM) VALUES (" + s + ", 2, " +
           std::to_string(prChave) + ", " + std::to_string(o) + ")");
  };
  auto tabelas = [&]() {
    return Texto("SELECT LIST(T) FROM (SELECT TRIM(BDTABLE) || ':' || BDCODTER AS T FROM TMP_TCHAVE_TRANSFERENCIA "
                 "ORDER BY 1)");
  };
  // A copied entry without links: its header key only.
  Exec("INSERT INTO OKA_EMP_TMOVSER (BDCODEMP, BDCHAVE) VALUES (1, 22)");
  copia(22);
  FTransf->ReservaChavesDestino();
  EXPECT_EQ("TMP_OKA_EMP_TMOVSER_TEMP:0", tabelas());
  // With entry 20: its INSS note, and worker 7's service per participant.
  copia(20);
  FTransf->ReservaChavesDestino();
  EXPECT_EQ("TMP_OKA_EMP_TMOVSER_TEMP:0,TOL_OKA_EMP_TSERAUTOFOLHA:7,TOL_OKA_EMP_TSERINSS:0", tabelas());
  // The same copies as an incoming transfer reserve no payroll key.
  FTransf->SetTipoLan(ttEntrada);
  Exec("INSERT INTO TMP_OKA_EMP_TMOVENT_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDCODEMP_OLD) VALUES (" + s + ", 2, 20, 1)");
  FTransf->ReservaChavesDestino();
  EXPECT_EQ("TMP_OKA_EMP_TMOVENT_TEMP:0", tabelas());
}

TEST_F(TransferenciaServicoFixture_TL, NotaJaRecolhidaNaFolhaRecusaATransferencia) {
  Exec("INSERT INTO HDWF_EMP_THISTNF (BDCODEMP, BDCHAVE, BDCHAVENF, BDREFERENCIA) VALUES (1, 1, 500, 202403)");
  Adiciona(20, 0, 0, "0");
  try {
    FTransf->Transferir(FLista);
    ADD_FAILURE() << "nota recolhida transferida";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string::npos,
              std::string(e.what()).find("Nota 500 da folha já recolhida em guia: o lançamento 20 não pode mudar de empresa."))
        << e.what();
  }
  EXPECT_EQ(2, Inteiro("SELECT COUNT(*) FROM OKA_EMP_TMOVSER WHERE BDCODEMP = 1"));
  EXPECT_EQ(0, Inteiro("SELECT COUNT(*) FROM OKA_EMP_TMOVSER WHERE BDCODEMP = 2"));
  EXPECT_EQ(2, Inteiro("SELECT COUNT(*) FROM TOL_OKA_EMP_TSERINSS WHERE BDCODEMP = 1"));
  EXPECT_EQ(1, Inteiro("SELECT COUNT(*) FROM HDW_BASE_TSERVTERC WHERE BDCODEMP = 1 AND BDCODSERV = 30"));

  // A worker's service already calculated by the payroll is refused the same way.
  Exec("DELETE FROM HDWF_EMP_THISTNF");
  Exec("INSERT INTO HDWF_BASE_CALC_TERC (BDCODEMP, BDCODTER, BDCODSERV) VALUES (1, 7, 30)");
  try {
    FTransf->Transferir(FLista);
    ADD_FAILURE() << "serviço calculado transferido";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string::npos, std::string(e.what()).find("Serviço 30 do autônomo já calculado na folha: o "
                                                            "lançamento 20 não pode mudar de empresa."))
        << e.what();
  }
  EXPECT_EQ(0, Inteiro("SELECT COUNT(*) FROM OKA_EMP_TMOVSER WHERE BDCODEMP = 2"));
  EXPECT_EQ(1, Inteiro("SELECT COUNT(*) FROM HDWF_EMP_TNOTASFISCAIS WHERE BDCODEMP = 1 AND BDCHAVE = 500"));
}

TEST_F(TransferenciaServicoFixture_TL, LancamentosDeRateioEBaixasDoLancamentoMovidoSaemDaOrigem) {
  // Entry 20 (moved whole): an apportionment line, a settlement and a grouped-settlement member.
  Lancamento("TOL_OKA_EMP_TMOVRATSER", 901, 20);
  Lancamento("TOL_OKA_EMP_TMOVSERPARPGTO", 902, 20);
  Lancamento("TOL_OKA_EMP_TCONTABAGRUPBXPARC", 903, 20, ", BDTIPOMOV", ", 2");
  // Stay: entry 21 (partial) and an incoming entry 20's grouped member.
  Lancamento("TOL_OKA_EMP_TMOVRATSER", 904, 21);
  Lancamento("TOL_OKA_EMP_TMOVSERPARPGTO", 905, 21);
  Lancamento("TOL_OKA_EMP_TCONTABAGRUPBXPARC", 906, 20, ", BDTIPOMOV", ", 0");
  Adiciona(20, 0, 0, "0");
  Adiciona(21, 0, 1, "60");
  FTransf->Transferir(FLista);
  EXPECT_EQ("904,905,906", Texto("SELECT LIST(BDCHAVE) FROM (SELECT BDCHAVE FROM QNAB_EMPRESAS_TLAN WHERE BDCODEMP = 1 "
                                 "AND BDCHAVE > 900 ORDER BY 1)"));
  EXPECT_EQ("904", Texto("SELECT LIST(BDCHAVE) FROM TOL_OKA_EMP_TMOVRATSER"));
  EXPECT_EQ("905", Texto("SELECT LIST(BDCHAVE) FROM TOL_OKA_EMP_TMOVSERPARPGTO"));
  EXPECT_EQ("906", Texto("SELECT LIST(BDCHAVE) FROM TOL_OKA_EMP_TCONTABAGRUPBXPARC"));
}

}  // namespace
