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
  void TearDown() override { TAmbiente::SetReferenciaAtual(0); }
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

}  // namespace
