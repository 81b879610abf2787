// Writer of imported service headers driven as the NFS-e importers drive it: repeated notes found
// with or without series and reported, withholdings summed or kept, the layout whose ISS comes per
// activity line, the INSS deduction row and its special retirement, a note that gives no ISS after
// one that did, the file's installments kept against the company's plan, and the confirmation.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "entries/headers/uLancamentoServicoDB.h"
#include "entries/installments/uMovParSerDBMGR.h"
#include "import/framework/uImportacaoLancamentoServico.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/kvt/dao/UtilImportacao_Padrao_Treeview.h"
#include "platform/rtl/StrUtils.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

using namespace escrita;

namespace {

Currency MoedaServ(const char* v) { return Currency::Parse(v); }

class ImportacaoServico : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FRoteiro;
  std::unique_ptr<TInstalaRespondedor> FInstala;
  TLancamentoServicoMGR* H = nullptr;
  TImportacaoLancamentoServico* w = nullptr;
  TInconsistencias_KVT* FLista = nullptr;

  void SQL(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  Variant Valor(const std::string& s) { return FBanco.Conexao().ValorSQL(s); }

  void SetUp() override {
    FInstala = std::make_unique<TInstalaRespondedor>(FRoteiro);
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF) VALUES (3550308, 'São Paulo', 26)");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID) VALUES (1, 'Empresa', 3550308)");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID) VALUES (2, 'Outra', 3550308)");
    SQL("INSERT INTO OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDRETINSS) VALUES (1, 202001, 'TRUE')");
    SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID) VALUES (45, 'Prestador', "
        "'12.345.678/0001-90', 3550308)");
    H = TLancamentoServicoMGR::CreateMgr(FDono.get(), true, true);
    w = new TImportacaoLancamentoServico(FDono.get());
    FLista = new TInconsistencias_KVT(FDono.get());
    w->SetDAOLancamento(H);
    w->SetInconsistencias(FLista);
  }

  // An NFS-e of participant 45, taken (type 1), value 1000.00.
  void Nota(int prEmp, int prNumero, const std::string& prSerie = "A") {
    w->InicializaVariaveis();
    w->SetCodEmpLay(prEmp);
    w->SetNumDocIniLay(Variant(prNumero));
    w->SetDataEmissaoLay(EncodeDate(2024, 3, 5));
    w->SetEspecieLay("NFSE");
    w->SetSerieLay(prSerie);
    w->SetAltCodTerLay(0);
    w->SetCNPJTerLay("12345678000190");
    w->SetCODCIDLay(3550308);
    w->SetTIPLANLay(1);
    w->SetVALORNOTALay(MoedaServ("1000"));
  }

  TDAOFactory* Retencao() { return H->GetDaoAgregado("TRetencaoServicoMGR"); }
  TDAOFactory* Deducao() { return H->GetDaoAgregado("TOKA_EMP_TMOVSERDEDMGR"); }
  // The value of a column of the withholding (or deduction) row of the header written last.
  std::string Linha(TDAOFactory* d, const char* prCampo) {
    if (!d || !d->SearchKey("BDCODEMP;BDCHAVE", {Variant(H->FN("BDCODEMP").AsInteger()), Variant(w->GetChaveLancamento())}))
      return "-";
    return d->FN(prCampo).IsNull() ? "null" : d->FN(prCampo).AsCurrency().ToFixed(2);
  }

  void Confirma() {
    std::vector<std::pair<int, int>> wLinhas;
    for (H->First(); !H->Eof(); H->Next()) wLinhas.push_back({H->FN("BDCODEMP").AsInteger(), H->FN("BDCHAVE").AsInteger()});
    for (auto [e, k] : wLinhas) {
      ASSERT_TRUE(H->SearchKey("BDCODEMP;BDCHAVE", {Variant(e), Variant(k)}));
      TUtilImportacao_Padrao_Treeview::SetChaveServidor(H, H->GetChaveLancamento(e, 0, 1));
    }
    H->CommitRetanning();
    if (TDAOFactory* d = Deducao()) d->CommitRetanning();
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }
};

TEST_F(ImportacaoServico, TheSameNoteWithoutSeriesIsEditedAndReported) {
  Nota(1, 10);
  w->SetRegistro(false, false);
  Nota(2, 10);  // another company's note of the same number: its own header
  w->SetRegistro(false, false);
  Nota(1, 10, "#");
  w->SetRegistro(false, false);
  EXPECT_EQ(w->GetStateDAOGerado(), sdEditDAO);
  EXPECT_EQ(w->GetChaveLancamento(), 1);
  EXPECT_TRUE(H->GetLancDuplicadoImp());
  EXPECT_EQ(H->RecordCount(), 2);
  EXPECT_EQ(H->FN("BDSERIE").AsString(), "A");
  EXPECT_EQ(H->FN("BDVALORNOTA").AsCurrency(), MoedaServ("1000"));  // the service writer replaces the value
  EXPECT_EQ(H->FN("BDREFLAN").AsInteger(), 202403);
  ASSERT_EQ(FLista->Count(), 1);
  EXPECT_EQ(FLista->Items(0).FMensagem, "Lançamento documento: 10, data de emissão: 05/03/2024 - Registro repetido na "
                                        "importação.");
  Confirma();
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVSER").AsInt64Def(), 2);
  // A second run knows nothing of the first: the note is appended again, not reported.
  H = TLancamentoServicoMGR::CreateMgr(FDono.get(), true, true);
  w = new TImportacaoLancamentoServico(FDono.get());
  w->SetDAOLancamento(H);
  w->SetInconsistencias(FLista);
  Nota(1, 10);
  w->SetRegistro(false, false);
  EXPECT_EQ(w->GetStateDAOGerado(), sdInsertDAO);
  EXPECT_EQ(w->GetChaveLancamento(), 1);
  EXPECT_FALSE(H->GetLancDuplicadoImp());
  EXPECT_EQ(FLista->Count(), 1);
  Confirma();
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVSER where BDCODEMP = 1 and BDNUMDOCINI = '10'").AsInt64Def(), 2);
}

TEST_F(ImportacaoServico, RepeatedNoteFoundByEachOfItsKeysAndNoOtherNoteMeetsIt) {
  SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID, BDCODPAIS) VALUES (47, 'Exterior', "
      "'11.222.333/0001-44', 3550308, 249)");
  // Each header in turn, in one run; the note it lands on ("+" a new one), and whether it is reported.
  struct {
    int Emp;
    const char* CNPJ;
    const char* Serie;
    const char* Especie;
    const char* Nota;
  } const cCasos[] = {
      {1, "12345678000190", "A", "NFSE", "+"},
      {1, "98765432000110", "A", "NFSE", "+"},   // the same number of another provider
      {2, "12345678000190", "A", "NFSE", "+"},   // another company
      {1, "11.222.333/0001-44", "A", "NFSE", "+"},  // a provider abroad: by its name
      {1, "12345678000190", "A", "NFSE", "1"},   // the same note again: found as it is, not reported
      {1, "12345678000190", "#", "NFSE", "1!"},  // without series
      {1, "12345678000190", "A", "#", "1!"},     // without species
      {1, "12345678000190", "#", "#", "1!"},     // without either
      {1, "98765432000110", "#", "#", "2!"},
      {1, "11.222.333/0001-44", "A", "NFSE", "4"},
      {2, "12345678000190", "A", "#", "3!"},
  };
  for (int wRun = 1; wRun <= 2; ++wRun) {
    if (wRun == 2) {  // a second run knows only its own notes
      H = TLancamentoServicoMGR::CreateMgr(FDono.get(), true, true);
      w = new TImportacaoLancamentoServico(FDono.get());
      w->SetDAOLancamento(H);
      w->SetInconsistencias(FLista);
    }
    std::vector<std::pair<int, int>> wNotas;  // company and key of each new header
    for (const auto& c : cCasos) {
      const int wAvisos = FLista->Count();
      Nota(c.Emp, 10, c.Serie);
      w->SetCNPJTerLay(c.CNPJ);
      w->SetEspecieLay(c.Especie);
      w->SetRegistro(false, false);
      std::string wObtido;
      if (w->GetStateDAOGerado() == sdInsertDAO) {
        wNotas.push_back({c.Emp, w->GetChaveLancamento()});
        wObtido = "+";
      } else {
        for (size_t i = 0; i < wNotas.size(); ++i)
          if (wNotas[i] == std::pair{c.Emp, w->GetChaveLancamento()}) wObtido = std::to_string(i + 1);
        if (H->GetLancDuplicadoImp()) wObtido += "!";
      }
      EXPECT_EQ(wObtido, c.Nota) << "run " << wRun << ", " << c.Emp << " " << c.CNPJ << " " << c.Serie << " " << c.Especie;
      EXPECT_EQ(FLista->Count() - wAvisos, wObtido.back() == '!' ? 1 : 0);
    }
    Confirma();
  }
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVSER where BDNUMDOCINI = '10'").AsInt64Def(), 8);
}

TEST_F(ImportacaoServico, WithholdingsSummedOrKeptAndTheISSOfAnotherNote) {
  // Summing off: the second header of the entry leaves PIS at 10.00.
  Nota(1, 20);
  w->SetVLRRETPISLay(MoedaServ("10"));
  w->SetVLRRETISSLay(MoedaServ("7"));
  w->SetRegistro(false, false);
  Nota(1, 20);
  w->SetVLRRETPISLay(MoedaServ("10"));
  w->SetRegistro(false, false);
  EXPECT_EQ(Linha(Retencao(), "BDVLRPIS"), "10,00");
  EXPECT_EQ(Linha(Retencao(), "BDISSRET"), "7,00");
  // The next note gives no ISS: it takes none of the previous note's.
  Nota(1, 21);
  w->SetVLRRETPISLay(MoedaServ("3"));
  w->SetRegistro(false, false);
  EXPECT_EQ(Linha(Retencao(), "BDVLRPIS"), "3,00");
  EXPECT_EQ(Linha(Retencao(), "BDISSRET"), "null");
  // Summing on: 10.00 twice is 20.00.
  w->SetSomaRetencoes(true);
  Nota(1, 22);
  w->SetVLRRETPISLay(MoedaServ("10"));
  w->SetRegistro(false, false);
  Nota(1, 22);
  w->SetVLRRETPISLay(MoedaServ("10"));
  w->SetRegistro(false, false);
  EXPECT_EQ(Linha(Retencao(), "BDVLRPIS"), "20,00");
  Confirma();
  EXPECT_EQ(Valor("select sum(r.BDVLRPIS) from OKA_EMP_TMOVSERRET r join OKA_EMP_TMOVSER m on (m.BDCODEMP = "
                  "r.BDCODEMP and m.BDCHAVE = r.BDCHAVE)")
                .AsCurrency(),
            MoedaServ("33"));
}

TEST_F(ImportacaoServico, LayoutWhoseISSComesPerActivityLine) {
  const std::string wChave = "NFSE-1";
  for (int i = 0; i < 3; ++i) {
    Nota(1, 30);
    w->SetCodLayout(6);
    w->SetChaveNFeLay(wChave);
    w->SetVLRRETISSLay(MoedaServ("5"));
    w->SetRegistro(false, false);
  }
  EXPECT_EQ(H->RecordCount(), 1);
  EXPECT_EQ(Linha(Retencao(), "BDISSRET"), "15,00");
  Nota(1, 31);
  w->SetCodLayout(6);
  w->SetChaveNFeLay("NFSE-2");
  w->SetVLRRETISSLay(MoedaServ("4"));
  w->SetRegistro(false, false);
  EXPECT_EQ(Linha(Retencao(), "BDISSRET"), "4,00");
}

TEST_F(ImportacaoServico, DeductionRowAndSpecialRetirement) {
  Nota(1, 40);
  w->SetVLRINSSLay(MoedaServ("110"));
  w->SetVlrBaseINSS(MoedaServ("1000"));
  w->SetValorInsalub25(MoedaServ("1000"));
  w->SetValorAliqAdicional(MoedaServ("12"));
  w->SetRegistro(false, false);
  EXPECT_EQ(Linha(Deducao(), "BDRETINSS"), "110,00");
  EXPECT_EQ(Linha(Deducao(), "BDVLRREC25"), "1000,00");
  EXPECT_EQ(Linha(Deducao(), "BDVLRAPOS25"), "120,00");
  EXPECT_EQ(Linha(Deducao(), "BDALIQ25"), "12,00");
  EXPECT_EQ(Linha(Deducao(), "BDVLRAPOS15"), "null");
  EXPECT_EQ(H->FN("BDLANCAINSSEMPOBRA").AsString(), "TRUE");
  // A company that does not withhold INSS gets no deduction row.
  Nota(2, 40);
  w->SetVLRINSSLay(MoedaServ("110"));
  w->SetRegistro(false, false);
  EXPECT_EQ(Linha(Deducao(), "BDRETINSS"), "-");
  EXPECT_EQ(H->FN("BDLANCAINSSEMPOBRA").AsString(), "FALSE");
  // The next note of company 1 gives no INSS: no row of its own.
  Nota(1, 41);
  w->SetRegistro(false, false);
  EXPECT_EQ(Linha(Deducao(), "BDRETINSS"), "-");
  Confirma();
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVSERDED d join OKA_EMP_TMOVSER m on (m.BDCODEMP = d.BDCODEMP and "
                  "m.BDCHAVE = d.BDCHAVE) where m.BDNUMDOCINI = '40' and d.BDVLRAPOS25 = 120")
                .AsInt64Def(),
            1);
}

// Installments kept from the file against the company's plan: an entry whose file brought its
// installment gets none from the plan; the other entry of the run gets the plan's.
TEST_F(ImportacaoServico, KeptFileInstallmentsAndThePlanOfTheOthers) {
  SQL("UPDATE TEMPRESAS SET BDLANCAPARCELAAUTO = 'TRUE', BDMANTERPARCELAS = 'TRUE', BDCODIGOPLA = 3 WHERE BDCODEMP = 1");
  SQL("INSERT INTO TPLANO_PAGAMENTO (BDCODIGOPLA, BDDESCRICAOPLA, BDQTDPARCELAS, BDNUMDIAS) VALUES (3, '2x', 2, 30)");
  auto* P = TMovParSerMGR::CreateMgr(FDono.get(), false, false, true);
  w->SetDAOMovPar(P);
  TStringListImportacao wLista;
  auto wCabecalho = [&](int prNumero) {
    Nota(1, prNumero);
    w->SetRegistro(false, false);
    EXPECT_EQ(H->FN("BDCONDPGTO").AsInteger(), 1);  // the company launches installments automatically
    TDadosCabecalhoSLImportacao d;
    d.CODEMP = 1;
    d.CHAVE = w->GetChaveLancamento();
    d.NUMDOC = std::to_string(prNumero);
    d.VALORNOTA = MoedaServ("1000");
    d.DATA = EncodeDate(2024, 3, 5);
    wLista.AddLancamento(d);
    return d.CHAVE;
  };
  const int k1 = wCabecalho(50);
  w->SetNumeroParcela(1);
  w->SetValorParcela(MoedaServ("1000"));
  w->SetDataVencimento(EncodeDate(2024, 4, 5));
  w->SetRegistroParcelamento(1, k1, "50/1");
  const int k2 = wCabecalho(51);
  w->SetDadosParcelamentoAutomatico(1, &wLista, nullptr, nullptr);
  auto wParcelas = [&](int prChave) {
    std::vector<std::string> r;
    for (P->First(); !P->Eof(); P->Next())
      if (P->FN("BDCHAVE").AsInteger() == prChave)
        r.push_back(P->FN("BDORDEMPAR").AsString() + "|" + P->FN("BDVALORPAR").AsCurrency().ToFixed(2));
    return r;
  };
  EXPECT_EQ(wParcelas(k1), (std::vector<std::string>{"1|1000,00"}));
  EXPECT_EQ(wParcelas(k2), (std::vector<std::string>{"1|500,00", "2|500,00"}));
}

}  // namespace

// The company row a note is written with, company after company: a company the registry does not
// hold is a miss holding no row (asked for no company, code 0, the registry's procedure answers
// every company: still a miss), never the first row the procedure answers. A note of such a company
// is refused with the command that lists the companies; the others keep their own INSS setting.
// (no command imports for a company that is not registered: the writer is given the code itself)
TEST_F(ImportacaoServico, ACompanyNotRegisteredIsAMissAndItsNoteIsRefused) {
  struct TCaso {
    int Empresa;
    bool Achou;
  };
  const TCaso cCasos[] = {{2, true}, {99, false}, {1, true}, {0, false}, {99, false}, {2, true}, {-1, false}};
  for (const TCaso& k : cCasos) {
    EXPECT_EQ(w->SetDAOEmpresaSQL(k.Empresa), k.Achou) << k.Empresa;
    TEmpresasMGR* e = w->GetDAOEmpresaSQL();
    ASSERT_NE(e, nullptr);
    if (k.Achou)
      EXPECT_EQ(TDAOFactory::CampoInteiro(e, "BDCODEMP"), k.Empresa);
    else
      EXPECT_EQ(e->RecordCount(), 0) << k.Empresa;
  }
  auto wEscreve = [&](int prEmp, int prNumero) {
    Nota(prEmp, prNumero);
    w->SetVLRINSSLay(MoedaServ("110"));
    w->SetRegistro(false, false);
  };
  wEscreve(1, 50);
  EXPECT_EQ(H->FN("BDLANCAINSSEMPOBRA").AsString(), "TRUE");
  for (int wEmp : {99, 0}) {
    try {
      wEscreve(wEmp, 51);
      ADD_FAILURE() << "a nota da empresa " << wEmp << " foi lançada";
    } catch (const Exception& e) {
      EXPECT_EQ(std::string(e.what()), "Empresa " + std::to_string(wEmp) +
                                           " não cadastrada: o documento não foi lançado; veja as empresas com "
                                           "\"escrita empresa listar\" ou cadastre-a com \"escrita empresa criar\".");
    }
    // (the importer drops the entry it refuses)
    H->Cancel();
  }
  wEscreve(2, 52);
  EXPECT_EQ(H->FN("BDLANCAINSSEMPOBRA").AsString(), "FALSE");
  wEscreve(1, 53);
  EXPECT_EQ(H->FN("BDLANCAINSSEMPOBRA").AsString(), "TRUE");
  Confirma();
  // The notes stored, each with the INSS deduction rows of its company's setting.
  std::vector<std::string> wGravadas;
  for (const auto& l : FBanco.Conexao().ConsultaSQL(
           "select m.BDCODEMP, m.BDNUMDOCINI, (select count(*) from OKA_EMP_TMOVSERDED d where d.BDCODEMP = "
           "m.BDCODEMP and d.BDCHAVE = m.BDCHAVE) from OKA_EMP_TMOVSER m order by m.BDCODEMP, m.BDNUMDOCINI"))
    wGravadas.push_back(l[0].AsString() + "|" + Trim(l[1].AsString()) + "|" + l[2].AsString());
  EXPECT_EQ(wGravadas, (std::vector<std::string>{"1|50|1", "1|53|1", "2|52|0"}));
}
