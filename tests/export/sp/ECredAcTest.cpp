// The São Paulo accumulated-credit files over exits saved through their managers: the e-CredAc data
// of an exit item saved as its screen saves it (an empty framing stored as null, the row taken along
// with the exit) and the screen's credit calculations; the e-CredAc file of an enabled company
// checked against the layout's structure (its exits, their items generating credit, its framings),
// the same bytes on a second run, another company's exits in no file, a company not enabled skipped
// with its message, a notice registration that is not digits refused before any work; the
// e-CredRural of a São Paulo company exported only for the tax classifications 6 and 7.

#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/items/uLancamentoItemSaidaDB.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "export/sp/uEnquadramentoLegalECredAcDBMGR.h"
#include "export/sp/uExportacaoECredRuralDBMgr.h"
#include "export/sp/uExportacaoECredacDBMGR.h"
#include "export/sp/uOKA_EMP_TMOVSAIECREDACDBMGR.h"
#include "export/sp/uSQLRelECredacMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/controles/Edit_Numerico_Padrao_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"
#include "support/BancoTeste.h"
#include "support/CenarioLivros.h"
#include "support/ConferenciaLivros.h"
#include "support/EstruturaECredAc.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace ECredAcTest_ {

namespace fs = std::filesystem;

struct TDialogosECredAc : TRespondedorDialogo {
  TRespondedorDialogo* FAnterior;
  std::vector<std::string> FMensagens;
  TDialogosECredAc() : FAnterior(SetRespondedorDialogo(this)) {}
  ~TDialogosECredAc() override { SetRespondedorDialogo(FAnterior); }
  TModalResult Responde(const TDialogo& d) override {
    FMensagens.push_back(d.FMensagem);
    return mrOk;
  }
  void MostraInconsistencias(const TInconsistencias_KVT& l, const std::string&) override {
    for (const auto& i : l.Itens()) FMensagens.push_back(i.FMensagem);
  }
};

class ECredAc : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  fs::path FPasta;
  TDialogosECredAc FDialogos;
  static constexpr int cSP = 61, cOutra = 62;

  TConexaoBanco& Con() { return FBanco.Conexao(); }
  void SQL(const std::string& s) { Con().ExecSQL(s); }
  long long Num(const std::string& s) { return Con().ValorSQL(s).AsInt64Def(); }

  // An exit of company prEmp issued on the day, of items (value, ICMS) and one product line each
  // (product 100 + order, its ICMS).
  void Saida(int prEmp, int prChave, int prDia, const std::vector<std::pair<const char*, const char*>>& prItens,
             int prSituacao = 0) {
    auto* H = TLancamentoSaidaMGR::CreateMgr(FDono.get(), true);
    H->Append();
    H->FN("BDCODEMP").SetAsInteger(prEmp);
    H->FN("BDCHAVE").SetAsInteger(prChave);
    H->FN("BDCODTER").SetAsInteger(601);
    H->FN("BDSERIE").SetAsString("1");
    H->FN("BDNUMDOCINI").SetAsInteger(7000 + prChave);
    H->FN("BDNUMDOCFIM").SetAsInteger(7000 + prChave);
    H->FN("BDMODELO").SetAsInteger(55);
    H->FN("BDCODSITNF").SetAsInteger(prSituacao);
    H->FN("BDREFLAN").SetAsInteger(202403);
    H->FN("BDDATAEMISSAO").SetAsDateTime(EncodeDate(2024, 3, prDia));
    H->Post();
    auto* I = TLancamentoItemSaidaMGR::CreateMgr(H, true);
    I->CommandText("select * from OKA_EMP_TMOVSAIITENS where 1 = 0");
    auto* P = TOKA_EMP_TMOVPROSAIMGR::CreateMgr(FDono.get(), true);
    P->CommandText("select * from OKA_EMP_TMOVPROSAI where 1 = 0");
    int o = 0;
    for (const auto& [wValor, wIcms] : prItens) {
      ++o;
      I->Append();
      I->FN("BDCODEMP").SetAsInteger(prEmp);
      I->FN("BDCHAVE").SetAsInteger(prChave);
      I->FN("BDORDEM").SetAsInteger(o);
      I->FN("BDCODNAT").SetAsInteger(5102000);
      I->FN("BDVLRCONTAB").SetAsCurrency(Currency::Parse(wValor));
      I->FN("BDVLRICMS").SetAsCurrency(Currency::Parse(wIcms));
      I->Post();
      P->Append();
      P->FN("BDCODEMP").SetAsInteger(prEmp);
      P->FN("BDCHAVE").SetAsInteger(prChave);
      P->FN("BDORDEM").SetAsInteger(o);
      P->FN("BDORDEMPRO").SetAsInteger(1);
      P->FN("BDCODPROD").SetAsInteger(100 + o);
      P->FN("BDVLRITEM").SetAsCurrency(Currency::Parse(wValor));
      P->FN("BDVLRICMS").SetAsCurrency(Currency::Parse(wIcms));
      P->Post();
    }
  }
  // The exit item's e-CredAc screen: the edits typed, then confirmed.
  struct TTela {
    TEdit Emp{nullptr}, Chave{nullptr}, Ordem{nullptr}, Enq{nullptr}, Ent{nullptr};
    TEdit_Numerico_Padrao_KVT VlrSai{nullptr}, Iva{nullptr}, CredEst{nullptr}, Pcm{nullptr}, CredGer{nullptr},
        CredOut{nullptr}, AliqOut{nullptr}, IcmsOut{nullptr}, IcmsSaida{nullptr}, Contabil{nullptr};
    TCheckBox CredAcu{nullptr};
    void Liga(TOKA_EMP_TMOVSAIECREDACMGR& x) {
      x.SetCODEMPMGR(&Emp);
      x.SetCHAVEMGR(&Chave);
      x.SetORDEMMGR(&Ordem);
      x.SetCODENQLEGAL_MGR(&Enq);
      x.SetCHAVEENT_MGR(&Ent);
      x.SetVLRSAI_MGR(&VlrSai);
      x.SetVLRIVA_MGR(&Iva);
      x.SetVLRCREDEST_MGR(&CredEst);
      x.SetALIQPCM_MGR(&Pcm);
      x.SetVLRCREDGER_MGR(&CredGer);
      x.SetVLRCREDOUT_MGR(&CredOut);
      x.SetALIQCREDOUT_MGR(&AliqOut);
      x.SetVLRICMSOUT_MGR(&IcmsOut);
      x.SetValorICMS(&IcmsSaida);
      x.SetValorContabil(&Contabil);
      x.SetCREDACU_MGR(&CredAcu);
    }
    static void Desliga(TOKA_EMP_TMOVSAIECREDACMGR& x) { x.Inicializa(); }
  };
  void SalvaCredito(int prEmp, int prChave, int prOrdem, const char* prEnq, const char* prVlrSai, const char* prIva,
                    const char* prPcm, const char* prCredEst, const char* prCredGer, bool prCredAcu) {
    auto* x = TOKA_EMP_TMOVSAIECREDACMGR::CreateMgr(FDono.get(), true);
    x->CommandText("select * from OKA_EMP_TMOVSAIECREDAC where BDCODEMP is null");
    TTela t;
    t.Emp.SetText(std::to_string(prEmp));
    t.Chave.SetText(std::to_string(prChave));
    t.Ordem.SetText(std::to_string(prOrdem));
    t.Enq.SetText(prEnq);
    t.VlrSai.SetText(prVlrSai);
    t.Iva.SetText(prIva);
    t.Pcm.SetText(prPcm);
    t.CredEst.SetText(prCredEst);
    t.CredGer.SetText(prCredGer);
    t.IcmsOut.SetText("100,00");
    t.AliqOut.SetText("10,00");
    t.CredAcu.SetChecked(prCredAcu);
    t.Liga(*x);
    x->Confirmar();
    x->Post();
    TTela::Desliga(*x);
  }
  // A provision and a framing of company prEmp valid from prRefIni.
  int Enquadramento(int prEmp, int prRefIni) {
    auto* l = TOKA_BASE_TENQLEGALMGR::CreateMgr(FDono.get(), true);
    l->GetConsulta();
    const int wLegal = l->GetChaveServidor(0, 1);
    l->Append();
    l->SetCODLEGAL(wLegal);
    l->SetCODEXP("3");
    l->SetDESCRICAO("Saídas com alíquota inferior à das entradas");
    l->Post();
    auto* f = TOKA_EMP_TENQLEGAL_ECREDACMGR::CreateMgr(FDono.get(), true);
    TTextoSQL w("F.BDCODEMP = ");
    w << prEmp;
    f->GetConsulta(w);
    const int wEnq = f->GetChaveServidor(prEmp, 0, 1);
    f->Append();
    f->SetCODEMP(prEmp);
    f->SetCODENQLEGAL(wEnq);
    f->SetREFINI(prRefIni);
    f->SetCODLEGAL(wLegal);
    f->SetARTIGO("71");
    f->SetINCISO("I");
    f->SetOBSERVACAO("Venda | interna");
    f->Post();
    return wEnq;
  }
  void SetUp() override {
    char m[] = "/tmp/ecredacteste.XXXXXX";
    FPasta = mkdtemp(m);
    SQL("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDIEEMP, BDCODUF, BDCODCLATRI) values (61, "
        "'Paulista Exportadora', '11.444.777/0001-61', '110.042.490.114', 26, 6)");
    SQL("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDIEEMP, BDCODUF, BDCODCLATRI) values (62, 'Outra', "
        "'11.222.333/0001-81', '110.042.490.115', 26, 5)");
    SQL("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER) values (601, 'Cliente | Um', '22.333.444/0001-81')");
    SQL("insert into OKA_BASE_TEMPPARESTSP (BDCODEMP, BDREFEMP, BDCREDAC) values (61, 202401, true)");
    SQL("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCREDOUT) values (61, '101', 'Soja', 10)");
    SQL("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCREDOUT) values (61, '102', 'Milho', 0)");
  }
  void TearDown() override {
    EXPECT_TRUE(teste::LivrosConferem(Con()));
    const auto o = teste::OrfaosDocumentos(Con());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
    EXPECT_EQ(Num("select count(*) from TEXPORTACAO_SPED"), 0);
    std::error_code e;
    fs::remove_all(FPasta, e);
  }
  template <class T>
  T* Exportador(const std::vector<int>& prEmpresas, int prFinalidade = 0) {
    TComponent* wTela = new TComponent(FDono.get());
    auto* e = new TEdit_Codigo_Search_KVT(wTela);
    e->SetMultiplaSelecao(true);
    e->SetSelecionados(prEmpresas);
    auto* i = new TEdit_Date_Padrao_KVT(wTela);
    i->SetText("01/03/2024");
    auto* f = new TEdit_Date_Padrao_KVT(wTela);
    f->SetText("31/03/2024");
    auto* p = new TEdit(wTela);
    p->SetText(FPasta.string());
    auto* c = new TComboBox(wTela);
    auto* x = T::CreateMgr(wTela);
    x->PreencheFinalidade(c);
    c->SetItemIndex(prFinalidade);
    x->SetCodEmp(e);
    x->SetDataIni(i);
    x->SetDataFim(f);
    x->SetArquivo(p);
    x->SetFinalidade(c);
    return x;
  }
  std::string Bytes(const std::string& prNome) {
    std::ifstream f(FPasta / prNome, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  static std::vector<std::string> Registros(const std::string& prBytes, const std::string& prReg) {
    std::vector<std::string> w;
    for (const auto& l : teste::LinhasECredAc(prBytes))
      if (l.rfind("|" + prReg + "|", 0) == 0) w.push_back(l);
    return w;
  }
};

// The screen's calculations, each from the edits typed (and the item's product lines).
TEST_F(ECredAc, CalculosDaTela) {
  Saida(cSP, 1, 5, {{"1000.00", "100.00"}, {"3000.00", "300.00"}});
  auto* x = TOKA_EMP_TMOVSAIECREDACMGR::CreateMgr(FDono.get(), true);
  TTela t;
  t.Liga(*x);
  t.Emp.SetText(std::to_string(cSP));
  auto* p = TOKA_EMP_TMOVPROSAIMGR::CreateMgr(FDono.get(), false);
  p->CommandText("select * from OKA_EMP_TMOVPROSAI where BDCODEMP = 61 and BDCHAVE = 1 order by BDORDEM");
  x->SetDaoMOVPRO(p);
  // Product 101 at 10 % counts; 102 at 0 % does not.
  EXPECT_EQ(x->GetCalculaVLRICMSOUT(), Currency(100));
  t.IcmsOut.SetText("100,00");
  EXPECT_EQ(x->GetCalculaALIQCREDOUT(), Currency(10));
  t.AliqOut.SetText("10,00");
  EXPECT_EQ(x->GetCalculaVLRCREDOUT(), Currency(10));
  struct TCaso {
    const char *Sai, *Iva, *Pcm, *Est;
  } cEstimados[] = {{"1.000,00", "0,25", "12", "96"}, {"500,00", "0", "10", "50"}, {"0", "0,25", "12", "0"}};
  for (const auto& k : cEstimados) {
    t.VlrSai.SetText(k.Sai);
    t.Iva.SetText(k.Iva);
    t.Pcm.SetText(k.Pcm);
    EXPECT_EQ(x->GetCalculaVLRCREDEST(), Currency::Parse(k.Est)) << k.Sai << " " << k.Iva << " " << k.Pcm;
  }
  // Generated credit: estimated + granted - the exit's ICMS, never below zero.
  t.CredEst.SetText("50,00");
  t.CredOut.SetText("10,00");
  t.IcmsSaida.SetText("80,00");
  EXPECT_EQ(x->GetCalculaVLRCREDGER(), Currency());
  t.IcmsSaida.SetText("20,00");
  EXPECT_EQ(x->GetCalculaVLRCREDGER(), Currency(40));
  // Without lines that count, the exit's ICMS.
  p->CommandText("select * from OKA_EMP_TMOVPROSAI where BDCODEMP = 61 and BDCHAVE = 1 and BDORDEM = 2");
  t.IcmsSaida.SetText("77,00");
  EXPECT_EQ(x->GetCalculaVLRICMSOUT(), Currency(77));
  t.IcmsOut.SetText("0");
  EXPECT_EQ(x->GetCalculaALIQCREDOUT(), Currency());
  TTela::Desliga(*x);
}

// Saved through the screen: an empty framing and entry stored as null; loaded again, a stored exit
// value of 0 shows the accounting value; the row leaves with the exit.
TEST_F(ECredAc, DadosDoItemGravadosECarregados) {
  Saida(cSP, 1, 5, {{"1000.00", "100.00"}});
  SalvaCredito(cSP, 1, 1, "", "0", "0,25", "12", "96,00", "16,00", true);
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TMOVSAIECREDAC where BDCODEMP = 61 and BDCHAVE = 1 and BDORDEM = 1 "
                "and BDCODENQLEGAL is null and BDCHAVEENT is null and BDCREDACU = true and BDVLRCREDEST = 96"),
            1);
  auto* x = TOKA_EMP_TMOVSAIECREDACMGR::CreateMgr(FDono.get(), false);
  x->CommandText("select * from OKA_EMP_TMOVSAIECREDAC where BDCODEMP = 61 and BDCHAVE = 1 and BDORDEM = 1");
  TTela t;
  t.Liga(*x);
  t.Contabil.SetText("1.234,56");
  x->CarregarDados();
  EXPECT_EQ(t.VlrSai.GetValorCurr(), Currency::Parse("1234.56"));
  EXPECT_TRUE(t.CredAcu.Checked());
  EXPECT_EQ(t.Enq.Text(), "");
  EXPECT_EQ(t.CredOut.GetValorCurr(), Currency(10));
  TTela::Desliga(*x);
  // Deleted as the exits' screen deletes it.
  auto* H = TLancamentoSaidaMGR::CreateMgr(FDono.get(), true);
  H->CommandText("select * from OKA_EMP_TMOVSAI where BDCODEMP = 61 and BDCHAVE = 1");
  auto* I = TLancamentoItemSaidaMGR::CreateMgr(H, true);
  I->CommandText("select * from OKA_EMP_TMOVSAIITENS where BDCODEMP = 61 and BDCHAVE = 1");
  H->First();
  ASSERT_FALSE(H->Eof());
  H->Delete();
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TMOVSAIECREDAC"), 0);
}

// The exit saved on the screen or imported in bulk, then imported again over it: the replaced items
// take their e-CredAc rows along.
TEST_F(ECredAc, SaidaImportadaDeNovoNaoDeixaOrfao) {
  using C = teste::TCenarioLivros;
  C c(Con());
  for (const bool wEmLote : {false, true}) {
    SCOPED_TRACE(wEmLote ? "importada em lote" : "gravada na tela");
    const auto d = C::SaidaPadrao();
    if (wEmLote)
      c.ImportaEmLote(d);
    else
      c.Grava(d);
    const int k = static_cast<int>(
        Num("select max(BDCHAVE) from OKA_EMP_TMOVSAI where BDCODEMP = " + std::to_string(C::cEmpresa)));
    SalvaCredito(C::cEmpresa, k, 2, "", "500,00", "0,25", "12", "48,00", "0", true);
    ASSERT_EQ(Num("select count(*) from OKA_EMP_TMOVSAIECREDAC where BDCHAVE = " + std::to_string(k)), 1);
    c.ImportaEmLote(d, true);
    EXPECT_EQ(Num("select count(*) from OKA_EMP_TMOVSAIITENS where BDCODEMP = " + std::to_string(C::cEmpresa)), 2);
    EXPECT_EQ(Num("select count(*) from OKA_EMP_TMOVSAIECREDAC"), 0);
    EXPECT_TRUE(teste::LivrosConferem(Con()));
    EXPECT_TRUE(teste::OrfaosDocumentos(Con()).empty());
    c.Exclui(d);
  }
}

TEST_F(ECredAc, EmpresaHabilitadaPelaReferencia) {
  EXPECT_TRUE(TOKA_EMP_TMOVSAIECREDACMGR::GetLancaECredac(FDono.get(), cSP, 202403));
  EXPECT_FALSE(TOKA_EMP_TMOVSAIECREDACMGR::GetLancaECredac(FDono.get(), cSP, 202312));
  EXPECT_FALSE(TOKA_EMP_TMOVSAIECREDACMGR::GetLancaECredac(FDono.get(), cOutra, 202403));
  SQL("insert into OKA_BASE_TEMPPARESTSP (BDCODEMP, BDREFEMP, BDCREDAC) values (61, 202403, false)");
  EXPECT_FALSE(TOKA_EMP_TMOVSAIECREDACMGR::GetLancaECredac(FDono.get(), cSP, 202404));
  EXPECT_TRUE(TOKA_EMP_TMOVSAIECREDACMGR::GetLancaECredac(FDono.get(), cSP, 202402));
}

TEST_F(ECredAc, ArquivoDaEmpresaHabilitadaSegundaExecucaoIgual) {
  const int wEnq = Enquadramento(cSP, 202401);
  Saida(cSP, 1, 5, {{"1000.00", "100.00"}, {"3000.00", "300.00"}});
  Saida(cSP, 2, 9, {{"250.00", "45.00"}});
  Saida(cSP, 3, 10, {{"800.00", "96.00"}}, 2);  // cancelled
  Saida(cOutra, 4, 6, {{"999.00", "99.00"}});
  SalvaCredito(cSP, 1, 1, std::to_string(wEnq).c_str(), "1.000,00", "0,25", "12", "96,00", "16,00", true);
  // The second item does not generate accumulated credit: no 5325, its granted credit still summed.
  SalvaCredito(cSP, 1, 2, "", "3.000,00", "0", "0", "0", "0", false);
  auto* x = Exportador<TExportacaoECredacMGR>({cSP, cOutra}, 2);
  TEdit wIE(nullptr);
  wIE.SetText("110042490114");
  x->SetIEIntima(&wIE);
  x->Execute();
  x->SetIEIntima(nullptr);
  ASSERT_EQ(x->GetArquivosGravados().size(), 1u);
  EXPECT_EQ(fs::path(x->GetArquivosGravados()[0]).filename().string(), "ECREDAC_000061_202403.txt");
  EXPECT_NE(x->GetChamadas()[0].find(", 3, '110042490114')"), std::string::npos) << x->GetChamadas()[0];
  const std::string b = Bytes("ECREDAC_000061_202403.txt");
  EXPECT_EQ(teste::ProblemasEstruturaECredAc(b), std::vector<std::string>{}) << b;
  const auto r0000 = Registros(b, "0000");
  ASSERT_EQ(r0000.size(), 1u);
  EXPECT_EQ(r0000[0], "|0000|01|3|032024|Paulista Exportadora|11444777000161|110042490114|||110042490114|");
  // The two exits of the company not cancelled, the first with its item generating credit.
  const auto r5315 = Registros(b, "5315");
  ASSERT_EQ(r5315.size(), 2u) << b;
  EXPECT_EQ(r5315[0], "|5315|05032024|55|1|7001|601|4000,00|10,00|20,00|");
  EXPECT_EQ(r5315[1], "|5315|09032024|55|1|7002|601|250,00|0,00|0,00|");
  EXPECT_EQ(Registros(b, "5325"), std::vector<std::string>{"|5325|" + std::to_string(wEnq) + "|0,2500|12,00|96,00|16,00|"});
  EXPECT_EQ(Registros(b, "0300"), std::vector<std::string>{"|0300|" + std::to_string(wEnq) + "|3||71|I|||||Venda   interna|"});
  EXPECT_EQ(Registros(b, "0150"), std::vector<std::string>{"|0150|601|Cliente   Um|1058|22333444000181||||||||||"});
  // The other company is not enabled: skipped, said so, the run still a success.
  EXPECT_NE(std::find(FDialogos.FMensagens.begin(), FDialogos.FMensagens.end(),
                      "Empresa 62 não está configurada para exportar e-Credac."),
            FDialogos.FMensagens.end());
  EXPECT_EQ(x->GetMensagem(), "Exportação realizada com sucesso!");
  auto* y = Exportador<TExportacaoECredacMGR>({cSP}, 2);
  y->SetIEIntima(&wIE);
  y->Execute();
  y->SetIEIntima(nullptr);
  EXPECT_EQ(Bytes("ECREDAC_000061_202403.txt"), b);
}

TEST_F(ECredAc, InscricaoDaIntimacaoSoDigitos) {
  struct TCaso {
    const char* IE;
    bool Aceita;
    const char* Argumento;
  } cCasos[] = {{"", true, ", 1, '')"}, {"  123  ", true, ", 1, '123')"}, {"12'3", false, ""}, {"11.0", false, ""}};
  for (const auto& k : cCasos) {
    auto* x = Exportador<TExportacaoECredacMGR>({cSP});
    TEdit wIE(nullptr);
    wIE.SetText(k.IE);
    x->SetIEIntima(&wIE);
    x->Execute();
    x->SetIEIntima(nullptr);
    EXPECT_EQ(x->GetArquivosGravados().size(), k.Aceita ? 1u : 0u) << k.IE;
    if (k.Aceita) {
      ASSERT_EQ(x->GetChamadas().size(), 1u);
      EXPECT_NE(x->GetChamadas()[0].find(k.Argumento), std::string::npos) << x->GetChamadas()[0];
    } else {
      EXPECT_TRUE(x->GetChamadas().empty());
      EXPECT_NE(x->GetMensagem().find("Inscrição estadual da intimação inválida"), std::string::npos);
    }
    for (const auto& a : x->GetArquivosGravados()) fs::remove(a);
  }
}

TEST_F(ECredAc, NomeDoArquivo) {
  auto* x = Exportador<TExportacaoECredacMGR>({35});
  x->FEmpAtu = 35;
  EXPECT_EQ(fs::path(x->GetNomeArquivo(".txt")).filename().string(), "ECREDAC_000035_202403.txt");
  auto* r = Exportador<TExportacaoECredRuralMgr>({35});
  r->FEmpAtu = 1234567;
  EXPECT_EQ(fs::path(r->GetNomeArquivo(".txt")).filename().string(), "ECREDRURAL_1234567_202403.txt");
}

// The classification decides: 6 exported, 5 skipped with its message; a company of another state too.
TEST_F(ECredAc, ECredRuralPelaClassificacao) {
  EXPECT_TRUE(TExportacaoECredRuralMgr::GetPodeExportarECredRural(FDono.get(), cSP, 202403, false));
  EXPECT_FALSE(TExportacaoECredRuralMgr::GetPodeExportarECredRural(FDono.get(), cOutra, 202403, false));
  EXPECT_FALSE(TExportacaoECredRuralMgr::GetPodeExportarECredRural(FDono.get(), 0, 202403, true));
  EXPECT_TRUE(FDialogos.FMensagens.empty());
  EXPECT_FALSE(TExportacaoECredRuralMgr::GetPodeExportarECredRural(FDono.get(), cOutra, 202403, true));
  EXPECT_EQ(FDialogos.FMensagens.back(),
            "Esta exportação é permitida somente para agroindústrias e produtores rurais pessoa jurídica.");
  SQL("update TEMPRESAS set BDCODUF = 23 where BDCODEMP = 62");
  EXPECT_FALSE(TExportacaoECredRuralMgr::GetPodeExportarECredRural(FDono.get(), cOutra, 202403, true));
  EXPECT_EQ(FDialogos.FMensagens.back(), "Esta exportação é permitida apenas para empresas de ^SP.");
  SQL("update TEMPRESAS set BDCODUF = 26, BDCODCLATRI = 7 where BDCODEMP = 62");
  EXPECT_TRUE(TExportacaoECredRuralMgr::GetPodeExportarECredRural(FDono.get(), cOutra, 202403, false));
  SQL("update TEMPRESAS set BDCODCLATRI = 5 where BDCODEMP = 62");

  Saida(cSP, 1, 5, {{"1000.00", "100.00"}, {"3000.00", "300.00"}});
  SQL("insert into OKA_EMP_TAJUECREDRURAL (BDCODEMP, BDORDEMAJU, BDREFERENCIA, BDVLRCRED, BDDESCRICAO) values (61, 1, "
      "202403, 150.5, 'Estorno')");
  FDialogos.FMensagens.clear();
  auto* x = Exportador<TExportacaoECredRuralMgr>({cSP, cOutra}, 1);
  TCheckBox wUnico(nullptr);
  wUnico.SetChecked(true);
  x->SetExpProdutoUnico(&wUnico);
  x->Execute();
  x->SetExpProdutoUnico(nullptr);
  ASSERT_EQ(x->GetArquivosGravados().size(), 1u);
  EXPECT_NE(x->GetChamadas()[0].find(", 2, 0, 0, TRUE)"), std::string::npos) << x->GetChamadas()[0];
  EXPECT_NE(std::find(FDialogos.FMensagens.begin(), FDialogos.FMensagens.end(),
                      "Empresa 62 não está configurada para exportar E-CredRural."),
            FDialogos.FMensagens.end());
  const std::string b = Bytes("ECREDRURAL_000061_202403.txt");
  const auto l = teste::LinhasECredAc(b);
  ASSERT_FALSE(l.empty());
  EXPECT_EQ(l.back(), "|9999|" + std::to_string(l.size()) + "|");
  // One line of the single product for the two lines of the exit, the product declared in 0200.
  EXPECT_EQ(Registros(b, "5110"), std::vector<std::string>{"|5110|101|0,0000|4000,00|400,00|"});
  EXPECT_EQ(Registros(b, "0200"), std::vector<std::string>{"|0200|101|Soja|"});
  EXPECT_EQ(Registros(b, "5400"), std::vector<std::string>{"|5400|1|032024|Estorno|150,50|"});
}

// The structural check finds what a file against the layout would be refused for.
TEST(EstruturaECredAc, AcusaOQueOLeiauteRecusa) {
  const std::string cBom =
      "|0000|01|1|032024|Empresa|11444777000161|110042490114|||110042490114|\r\n|0001|0|\r\n"
      "|0150|601|Cliente|1058|22333444000181||SP||||||||\r\n|0300|1|3||71|I||||||\r\n|0990|5|\r\n|5001|0|\r\n"
      "|5315|05032024|55|1|7001|601|4000,00|10,00|20,00|\r\n|5325|1|0,2500|12,00|96,00|16,00|\r\n|5990|4|\r\n"
      "|9001|0|\r\n|9900|0000|1|\r\n|9900|0001|1|\r\n|9900|0150|1|\r\n|9900|0300|1|\r\n|9900|0990|1|\r\n"
      "|9900|5001|1|\r\n|9900|5315|1|\r\n|9900|5325|1|\r\n|9900|5990|1|\r\n|9900|9001|1|\r\n|9900|9900|13|\r\n"
      "|9900|9990|1|\r\n|9900|9999|1|\r\n|9990|16|\r\n|9999|25|\r\n";
  ASSERT_EQ(teste::ProblemasEstruturaECredAc(cBom), std::vector<std::string>{});
  struct TCaso {
    const char *De, *Para;
  } cCasos[] = {
      {"|5315|05032024|55|1|7001|601|4000,00|10,00|20,00|", "|5315|05032024|55|1|7001|601|4000,00|10,00|"},
      {"|5315|05032024|", "|5315|35032024|"},
      {"4000,00", "4000.00"},
      {"|0990|5|", "|0990|4|"},
      {"|9999|25|", "|9999|24|"},
      {"|9900|5315|1|", "|9900|5315|2|"},
      {"|5325|1|", "|5325|2|"},
      {"|7001|601|", "|7001|602|"},
      {"|0000|01|1|", "|0000|01|5|"},
      {"|0000|01|1|032024|", "|0000|01|1|132024|"},
      {"|9990|16|", "|9990|15|"},
      {"\r\n|9999|25|\r\n", "\r\n|9999|25|\n"},
  };
  for (const auto& k : cCasos) {
    std::string b = cBom;
    b.replace(b.find(k.De), std::string(k.De).size(), k.Para);
    EXPECT_NE(teste::ProblemasEstruturaECredAc(b), std::vector<std::string>{}) << k.Para;
  }
}

// The conference report: every item of the company's exits, the first of each exit marked; the
// credit and framing filters leave out the items without e-CredAc data; one date alone filters nothing;
// a cancelled exit is left out, one without a situation is not.
TEST_F(ECredAc, RelatorioDeConferencia) {
  const int wEnq = Enquadramento(cSP, 202401);
  Saida(cSP, 1, 5, {{"1000.00", "100.00"}, {"3000.00", "300.00"}, {"500.00", "50.00"}});
  Saida(cSP, 2, 20, {{"250.00", "45.00"}});
  Saida(cSP, 3, 21, {{"800.00", "96.00"}}, 2);
  Saida(cOutra, 4, 6, {{"999.00", "99.00"}});
  SQL("update OKA_EMP_TMOVSAI set BDCODSITNF = null where BDCODEMP = 61 and BDCHAVE = 2");
  SalvaCredito(cSP, 1, 1, std::to_string(wEnq).c_str(), "1.000,00", "0,25", "12", "96,00", "16,00", true);
  struct TCaso {
    const char *Ini, *Fim;
    bool CredAcu;
    bool Enquadramento;
    std::vector<std::string> Linhas;  // key, order-independent "chave/contábil/imprime/crédito outorgado"
  } cCasos[] = {
      {"01/03/2024", "31/03/2024", false, false,
       {"1/1000.00/1/10.00/Saídas com alíquota inferior à das entradas", "1/3000.00/0//", "1/500.00/0//",
        "2/250.00/1//"}},
      {"01/03/2024", "10/03/2024", false, false, {"1/1000.00/1/10.00/Saídas com alíquota inferior à das entradas",
                                                   "1/3000.00/0//", "1/500.00/0//"}},
      {"01/03/2024", "", false, false,
       {"1/1000.00/1/10.00/Saídas com alíquota inferior à das entradas", "1/3000.00/0//", "1/500.00/0//",
        "2/250.00/1//"}},
      {"01/03/2024", "31/03/2024", true, false, {"1/1000.00/1/10.00/Saídas com alíquota inferior à das entradas"}},
      {"01/03/2024", "31/03/2024", false, true, {"1/1000.00/1/10.00/Saídas com alíquota inferior à das entradas"}},
  };
  for (const auto& k : cCasos) {
    TComponent wTela(nullptr);
    auto* e = new TEdit_Codigo_Search_KVT(&wTela);
    e->SetValor(cSP);
    auto* i = new TEdit_Date_Padrao_KVT(&wTela);
    i->SetText(k.Ini);
    auto* f = new TEdit_Date_Padrao_KVT(&wTela);
    f->SetText(k.Fim);
    auto* c = new TCheckBox(&wTela);
    c->SetChecked(k.CredAcu);
    auto* q = new TEdit(&wTela);
    q->SetText(k.Enquadramento ? std::to_string(wEnq) : "");
    auto* r = TSQLRelECredacMGR::CreateMgr(&wTela);
    r->SetCodEmp(e);
    r->SetDataIni(i);
    r->SetDataFim(f);
    r->SetCredAcu(c);
    r->SetCodEnqLegal(q);
    r->Execute();
    std::vector<std::string> w;
    for (r->First(); !r->Eof(); r->Next())
      w.push_back(r->FN("BDCHAVE").AsString() + "/" + r->FN("BDVLRCONTAB").AsCurrency().ToFixed(2, '.') + "/" +
                  r->FN("BDIMPRIMECHAVE").AsString() + "/" +
                  (r->FN("BDVLRCREDOUT").IsNull() ? std::string() : r->FN("BDVLRCREDOUT").AsCurrency().ToFixed(2, '.')) +
                  "/" + (r->FN("BDDESCRICAO").IsNull() ? std::string() : r->FN("BDDESCRICAO").AsString()));
    std::sort(w.begin(), w.end());
    auto wEsperado = k.Linhas;
    std::sort(wEsperado.begin(), wEsperado.end());
    EXPECT_EQ(w, wEsperado) << k.Ini << " " << k.Fim << " " << k.CredAcu << " " << k.Enquadramento;
    r->SetCodEmp(nullptr);
  }
}

}  // namespace ECredAcTest_
}  // namespace escrita
