// The writers of referenced documents (C113), import operations (C120) and carried volumes (C160)
// driven as an importer drives them: each note's header written by the header writer, then its rows
// through the writers, the run confirmed with the server's keys; twice in a run, a second run,
// another company; entries stored before, records with nothing to write, the exits' bulk session.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RegistrosImportacaoTeste.h"
#include "core/uTERCEIROMGR.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/sped/OKA_EMP_TMOVDOCFREF_PADRAO.h"
#include "entries/sped/OKA_EMP_TMOVSAIINFCOM.h"
#include "entries/sped/uOKA_EMP_TMOVENTOPIMP.h"
#include "entries/sped/uOKA_EMP_TMOVSAIVLTRAN.h"
#include "import/framework/uImportacaoLancamentoEntSai.h"
#include "import/writers/uImportacaoC113Padrao.h"
#include "import/writers/uImportacaoMovEntC120.h"
#include "import/writers/uImportacaoMovSaiC160.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/UtilImportacao_Padrao_Treeview.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

using namespace escrita;

namespace ImportacaoC113C120C160Test_ {

Currency M(const char* v) { return Currency::Parse(v); }

class ImportacaoRegistrosC1xx : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FRoteiro;
  std::unique_ptr<TInstalaRespondedor> FInstala;

  void SQL(const std::string& s) { FBanco.Conexao().ExecSQL(s); }

  void SetUp() override {
    FInstala = std::make_unique<TInstalaRespondedor>(FRoteiro);
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3550308, 'São Paulo', 26, 3550308)");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID) VALUES (1, 'Empresa', 3550308)");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID) VALUES (2, 'Outra', 3550308)");
    SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID) VALUES (45, 'Fornecedor', "
        "'12.345.678/0001-90', 3550308)");
    SQL("UPDATE OR INSERT INTO OKA_BASE_TTABMODELOLAN (BDMODELO, BDMODELOSTR) VALUES (55, '55')");
    SQL("INSERT INTO OKA_BASE_TTABDOCFIS (BDCODDOCFIS, BDDOCFIS, BDDESCDOCFIS) VALUES (21, '55', 'Nota Fiscal "
        "Eletrônica')");
    SQL("INSERT INTO OKA_BASE_TTABDOCFIS (BDCODDOCFIS, BDDOCFIS, BDDESCDOCFIS) VALUES (22, '65', 'NFC-e')");
  }

  template <class TW>
  static int Nota(TW* w, int prEmp, int prNumero) {
    return teste::NotaRegistros(w, prEmp, prNumero);
  }
  static void Confirma(TDAOFactory* H, const std::vector<TDAOFactory*>& prDependentes) {
    teste::ConfirmaRegistros(H, prDependentes);
  }
  void ConfereLivros() { teste::ConfereLivrosRegistros(FBanco.Conexao()); }
  std::vector<std::string> Linhas(const std::string& prSelect) {
    return teste::LinhasRegistros(FBanco.Conexao(), prSelect);
  }
};

// A reference of a note, each value given only when the source has it.
struct TReferencia {
  int OrdemIC;
  int OrdemDoc;
  const char* Chave;
  int CodTer = -1;
  int AltCodTer = -1;
  const char* Modelo = "";
  const char* Serie = "";
  int Numero = -1;
};

void EscreveC113(TImportacaoC113Padrao& c, int prEmp, int prChave, const TReferencia& r) {
  c.InicializaVariaveis();
  c.SetCODEMP_Lay(prEmp);
  c.SetCHAVE_Lay(prChave);
  c.SetORDEMIC_Lay(r.OrdemIC);
  c.SetORDEMDOCFREF_Lay(r.OrdemDoc);
  c.SetCHAVENFE_Lay(r.Chave);
  c.SetCODTER_Lay(r.CodTer);
  c.SetALTCODTER_Lay(r.AltCodTer);
  c.SetDOCFIS_Lay(r.Modelo);
  c.SetSERIE_Lay(r.Serie);
  c.SetNUMDOC_Lay(r.Numero);
  c.SetRegistro();
}

// The entry's complementary-information row the references go under, as the importer writes it.
void InfComplementar(TDAOFactory* IC, int prEmp, int prChave, int prOrdem) {
  IC->Append();
  IC->FN("BDCODEMP").SetAsInteger(prEmp);
  IC->FN("BDCHAVE").SetAsInteger(prChave);
  IC->FN("BDORDEMIC").SetAsInteger(prOrdem);
  IC->FN("BDDESCCOMPIC").SetAsString("Referência " + std::to_string(prOrdem));
  IC->Post();
}

// Under one complementary-information row the same access key edits one row (its later values
// replace the earlier ones); under another it makes a second row. A participant of 0 or less writes
// neither code nor marker, and on the incoming side the marker is emptied unless given. The model
// text is translated through the document-type registry; an unknown one leaves the three columns.
TEST_F(ImportacaoRegistrosC1xx, C113OneRowPerInformationRowAndKeyTwiceInARunASecondRunAndAnotherCompany) {
  for (int wRun = 1; wRun <= 2; ++wRun) {
    auto* wSessao = new TComponent(FDono.get());
    auto* H = TLancamentoEntradaMGR::CreateMgr(wSessao, true, true, true);
    auto* IC = TOKA_EMP_TMOVENTINFCOMMGR::CreateMGR(wSessao, true, false, true);
    H->AddAggregateDAO(IC);
    auto* D = IC->GetDAODocumentoFiscal();
    ASSERT_NE(D, nullptr);
    auto* w = new TImportacaoLancamentoEntrada(wSessao);
    w->SetDAOLancamento(H);
    TImportacaoC113Ent c(wSessao);
    c.SetDAOC113(D);

    for (int wEmp : {1, 2}) {
      const int k = Nota(w, wEmp, 100);
      InfComplementar(IC, wEmp, k, 1);
      EscreveC113(c, wEmp, k, {1, 1, "35240312345678000190550010000001231000001234", 0, 1, "55", "1", 123});
      EscreveC113(c, wEmp, k, {1, 1, "35240312345678000190550010000001231000001234", 45, -1, "99", "2", 124});
      InfComplementar(IC, wEmp, k, 2);
      EscreveC113(c, wEmp, k, {2, 1, "35240312345678000190550010000001231000001234", -1, 1, "65", "", -1});
      ASSERT_EQ(D->RecordCount(), 1);
      EXPECT_TRUE(D->FN("bdALTCODTER").IsNull());
      EXPECT_EQ(D->FN("BDDESCDOCFIS").AsString(), "NFC-e");
    }
    Confirma(H, {IC, D});
    ConfereLivros();
    delete wSessao;
  }
  // First record: no participant, model 55; the second under row 1 replaced series and number,
  // wrote participant 45 and left the document type of the unknown model 99 as it was.
  const std::string wSelect =
      "select m.BDCODEMP, r.BDORDEMIC, r.BDORDEMDOCFREF, r.BDCODTER, r.BDCODDOCFIS, r.BDSERIE, r.BDNUMDOC, "
      "r.BDCHAVENFE from OKA_EMP_TMOVENTDOCFREF r join OKA_EMP_TMOVENT m on (m.BDCODEMP = r.BDCODEMP and "
      "m.BDCHAVE = r.BDCHAVE) order by m.BDCODEMP, m.BDCHAVE, r.BDORDEMIC";
  const std::string k = "35240312345678000190550010000001231000001234";
  const std::vector<std::string> wUmaEmpresa1 = {"1|1|1|45|21|2|124|" + k, "1|2|1|-|22|-|-|" + k};
  const std::vector<std::string> wUmaEmpresa2 = {"2|1|1|45|21|2|124|" + k, "2|2|1|-|22|-|-|" + k};
  std::vector<std::string> wEsperado;
  for (const auto* v : {&wUmaEmpresa1, &wUmaEmpresa1, &wUmaEmpresa2, &wUmaEmpresa2})
    wEsperado.insert(wEsperado.end(), v->begin(), v->end());
  auto wObtido = Linhas(wSelect);
  std::sort(wObtido.begin(), wObtido.end());
  std::sort(wEsperado.begin(), wEsperado.end());
  EXPECT_EQ(wObtido, wEsperado);
}

// The outgoing writer in bulk mode stamps the session and carries the participant's CNPJ and name
// to the session table; InicializaVariaveis empties both, so a reference without a participant
// after one with it writes neither, and a name "#" is not written.
TEST_F(ImportacaoRegistrosC1xx, C113ExitsStampTheSessionAndTheParticipantOfTheirOwnRecordOnly) {
  auto* H = TLancamentoSaidaMGR::CreateMgr(FDono.get(), false, true, true);
  H->SetSessaoImp(H->GetSessaoHugeFile());
  auto* IC = TOKA_EMP_TMOVSAIINFCOMMGR::CreateMGR(FDono.get(), false, false, true, true);
  IC->SetSessaoImp(H->GetSessaoImp());
  auto* D = IC->GetDAODocumentoFiscal();
  D->SetSessaoImp(H->GetSessaoImp());
  EXPECT_EQ(D->GetTableName(), "TMP_OKA_EMP_TMOVSAIDOCFREF_TEMP");
  auto* w = new TImportacaoLancamentoSaida(FDono.get());
  w->SetDAOLancamento(H);
  TImportacaoC113Sai c(FDono.get());
  c.SetDAOC113(D);
  const int k = Nota(w, 1, 300);
  auto wRef = [&](int prOrdem, const char* prChave, const char* prCNPJ, const char* prNome) {
    c.InicializaVariaveis();
    c.SetCODEMP_Lay(1);
    c.SetCHAVE_Lay(k);
    c.SetORDEMIC_Lay(1);
    c.SetORDEMDOCFREF_Lay(prOrdem);
    c.SetCHAVENFE_Lay(prChave);
    if (*prCNPJ) c.SetCNPJTer_Lay(prCNPJ);
    if (*prNome) c.SetNomeTer_Lay(prNome);
    c.SetRegistro();
  };
  wRef(1, "A1", "12.345.678/0001-90", "Fornecedor");
  EXPECT_EQ(D->FN("BDSESSAO").AsInteger(), H->GetSessaoImp());
  wRef(2, "A2", "", "");
  wRef(3, "A3", "98.765.432/0001-10", "#");
  D->CommitRetanning();
  EXPECT_EQ(Linhas("select BDORDEMDOCFREF, BDCHAVENFE, BDCNPJ, BDNOMETER from TMP_OKA_EMP_TMOVSAIDOCFREF_TEMP where "
                   "BDSESSAO = " + std::to_string(H->GetSessaoImp()) + " order by BDORDEMDOCFREF"),
            (std::vector<std::string>{"1|A1|12.345.678/0001-90|Fornecedor", "2|A2|-|-", "3|A3|98.765.432/0001-10|-"}));
}

struct TOperacao {
  int Tipo = -1;
  const char* Numero = "#";
  const char* Drawback = "#";
  const char* PIS = "-1";
};

void EscreveC120(TImportacaoMovEntC120& c, int prEmp, int prChave, const TOperacao& o) {
  c.InicializaVariaveis();
  c.SetCodEmpLay(prEmp);
  c.SetChaveLay(prChave);
  c.SetCodDocImpLay(o.Tipo);
  c.SetNumDocImpLay(o.Numero);
  c.SetNumDrawLay(o.Drawback);
  c.SetVlrPagoPISLay(M(o.PIS));
  c.SetRegistro();
}

// Records of one entry in a row get orders 1, 2, 3; another entry starts at 1; an entry met again
// after another goes on after its own rows (its orders are never repeated). A record whose only
// value is a drawback act of blanks or "#" is not written, nor any record of an entry stored before.
TEST_F(ImportacaoRegistrosC1xx, C120OrdersPerEntryNothingToWriteAndAStoredEntry) {
  for (int wRun = 1; wRun <= 2; ++wRun) {
    auto* wSessao = new TComponent(FDono.get());
    auto* H = TLancamentoEntradaMGR::CreateMgr(wSessao, true, true, true);
    auto* C = TOKA_EMP_TMOVENTOPIMPMGR::CreateMGR(wSessao, true, true);
    H->AddAggregateDAO(C);
    auto* w = new TImportacaoLancamentoEntrada(wSessao);
    w->SetDAOLancamento(H);
    TImportacaoMovEntC120 c(wSessao);
    c.SetDAOC120(C);
    c.SetDAOLancPadrao(H);

    const int k1 = Nota(w, 1, 100);
    EXPECT_EQ(C->RecordCount(), 0);  // the run's rows only, though the provisional key is a stored one
    EscreveC120(c, 1, k1, {0, "DI-1", "#", "1.5"});
    EscreveC120(c, 1, k1, {1, "DSI-2"});
    EscreveC120(c, 1, k1, {-1, "#", "  "});   // blanks only: nothing
    EscreveC120(c, 1, k1, {-1, "#", "#"});    // "#": nothing
    EscreveC120(c, 1, k1, {-1, "#", "AC-9"});
    const int k2 = Nota(w, 2, 100);
    EscreveC120(c, 2, k2, {0, "DI-3", "#", "2"});
    // The first entry again (its header found in the run): its rows are left as they are.
    Nota(w, 1, 100);
    EXPECT_TRUE(H->GetExisteLancamento());
    EscreveC120(c, 1, k1, {0, "DI-9"});
    H->SetExisteLancamento(false);
    ASSERT_TRUE(H->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(k1)}));
    EscreveC120(c, 1, k1, {1, "DSI-4"});
    Confirma(H, {C});
    ConfereLivros();
    delete wSessao;
  }
  const std::vector<std::string> wUma = {"1|1|0|DI-1|-|1,5", "1|2|1|DSI-2|-|-", "1|3|-|-|AC-9|-", "1|4|1|DSI-4|-|-",
                                         "2|1|0|DI-3|-|2"};
  std::vector<std::string> wEsperado;
  for (const auto& l : wUma) wEsperado.insert(wEsperado.end(), {l, l});
  std::sort(wEsperado.begin(), wEsperado.end());
  auto wObtido = Linhas(
      "select m.BDCODEMP, c.BDORDEMOPIMP, c.BDCODDOCIMP, c.BDNUMDOCIMP, c.BDNUMDRAW, c.BDVLRPAGOPIS from "
      "OKA_EMP_TMOVENTOPIMP c join OKA_EMP_TMOVENT m on (m.BDCODEMP = c.BDCODEMP and m.BDCHAVE = c.BDCHAVE)");
  std::sort(wObtido.begin(), wObtido.end());
  EXPECT_EQ(wObtido, wEsperado);
}

struct TVolume {
  const char* Placa = "#";
  const char* UF = "#";
  const char* Volumes = "-1";
  const char* PesoBruto = "-1";
  const char* CNPJ = "#";
  int AltCodTer = -1;
};

void EscreveC160(TImportacaoMovSaiC160& c, int prEmp, int prChave, const TVolume& v) {
  c.InicializaVariaveis();
  c.SetCodEmpLay(prEmp);
  c.SetChaveLay(prChave);
  c.SetPlacaIdLay(v.Placa);
  c.SetUFLay(v.UF);
  c.SetQtdVolTranLay(M(v.Volumes));
  c.SetPesoBrutoLay(M(v.PesoBruto));
  c.SetCNPJTerLay(v.CNPJ);
  c.SetAltCodTerLay(v.AltCodTer);
  c.SetRegistro();
}

// The plate gets its dash, the state is found trimmed and in any case, two records of one exit add
// their volumes and weights onto one row; zero volumes and weights alone write nothing; a final
// carrier code without a participants manager is refused with the programmer's warning. In bulk
// mode the rows stage under the session with the carrier's CNPJ.
TEST_F(ImportacaoRegistrosC1xx, C160PlateStateAmountsAddedNothingToWriteAndBulk) {
  for (bool wBulk : {false, true}) {
    for (int wRun = 1; wRun <= 2; ++wRun) {
      SCOPED_TRACE(std::string(wBulk ? "bulk " : "") + std::to_string(wRun));
      auto* wSessao = new TComponent(FDono.get());
      auto* H = TLancamentoSaidaMGR::CreateMgr(wSessao, !wBulk, true, wBulk);
      if (wBulk) H->SetSessaoImp(H->GetSessaoHugeFile());
      auto* C = TOKA_EMP_TMOVSAIVLTRANMGR::CreateMgr(wSessao, !wBulk, true, wBulk);
      if (wBulk) C->SetSessaoImp(H->GetSessaoImp());
      H->AddAggregateDAO(C);
      auto* w = new TImportacaoLancamentoSaida(wSessao);
      w->SetDAOLancamento(H);
      TImportacaoMovSaiC160 c(wSessao);
      c.SetDAOC160(C);
      c.SetDAOLancPadrao(H);

      const int k1 = Nota(w, 1, 500);
      EscreveC160(c, 1, k1, {"ABC1234", " sp ", "2", "10.5", "12345678000190"});
      EXPECT_EQ(c.GetPlacaIdLay(), "ABC-1234");
      EscreveC160(c, 1, k1, {"#", "#", "3", "1.25"});
      const int k2 = Nota(w, 2, 500);
      EscreveC160(c, 2, k2, {"#", "#", "0", "0"});  // nothing that counts
      EscreveC160(c, 2, k2, {"XYZ-9876", "zz", "1"});
      const int k3 = Nota(w, 1, 501);
      TRespondedorRoteiro wAvisos;
      {
        TInstalaRespondedor wInstala(wAvisos);
        EscreveC160(c, 1, k3, {"#", "#", "4", "-1", "#", 1});
      }
      ASSERT_EQ(wAvisos.Dialogos().size(), 1u);
      EXPECT_EQ(wAvisos.Dialogos().back().FMensagem, "Faltou setar o DAO de Terceiros");
      if (wBulk) { EXPECT_EQ(C->GetTableName(), "TMP_OKA_EMP_TMOVSAIVLTRAN_TEMP"); }
      Confirma(H, {C});
      if (wBulk) {
        EXPECT_EQ(Linhas("select BDPLACAID, BDCNPJ from TMP_OKA_EMP_TMOVSAIVLTRAN_TEMP where BDSESSAO = " +
                         std::to_string(H->GetSessaoImp()) + " order by BDCODEMP"),
                  (std::vector<std::string>{"ABC-1234|12.345.678/0001-90", "XYZ-9876|-"}));
        ASSERT_TRUE(H->GravaTemporarioNaBase()) << H->GetErroGravacao();
      }
      ConfereLivros();
      delete wSessao;
    }
  }
  std::vector<std::string> wEsperado;
  for (int i = 0; i < 4; ++i) wEsperado.insert(wEsperado.end(), {"1|500|ABC-1234|26|5|11,75", "2|500|XYZ-9876|-|1|-"});
  std::sort(wEsperado.begin(), wEsperado.end());
  auto wObtido = Linhas(
      "select m.BDCODEMP, m.BDNUMDOCINI, v.BDPLACAID, v.BDCODUF, v.BDQTDVOLTRAN, v.BDPESOBRUTO from "
      "OKA_EMP_TMOVSAIVLTRAN v join OKA_EMP_TMOVSAI m on (m.BDCODEMP = v.BDCODEMP and m.BDCHAVE = v.BDCHAVE)");
  std::sort(wObtido.begin(), wObtido.end());
  EXPECT_EQ(wObtido, wEsperado);
}

}  // namespace ImportacaoC113C120C160Test_
