// The filtered-notes report on the scenario company of the books, documents saved through the
// managers as the host saves them: run and generation switches, the master list, the PIS/COFINS
// product join, the number range (first and last numbers, typed texts that are not numbers,
// stored numbers that are not numbers), species texts with quotes, the CFOP totals against the
// detail rows and the stored items, participants without city and the state chosen; the
// spreadsheet files (no split, by company, by month, by both, a file that cannot be written); the
// saved set-ups; ledger and orphan checks after each.

#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/headers/uLancamentoServicoDB.h"
#include "entries/headers/uOKA_EMP_TMOVDEMAISDOC_F100.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/controles/Edit_Numerico_Padrao_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/CheckBox_Padrao_KVT.h"
#include "platform/vcl/ControlesPadrao_KVT.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/Mask.h"
#include "platform/vcl/StdCtrls.h"
#include "redz/uOKA_EMP_TREDZDBMGR.h"
#include "reports/conference/uOKA_BASE_TCONF_RELCONFCFOPDBMGR.h"
#include "reports/conference/uOKA_BASE_TCONF_RELCONFNOTASDBMGR.h"
#include "reports/conference/uRelatorioConferenciaNotasFiltradasMGR.h"
#include "support/BancoTeste.h"
#include "support/CenarioLivros.h"
#include "support/ConferenciaLivros.h"
#include "support/ConsultaTeste.h"
#include "support/OrfaosDocumentos.h"
#include "support/PastaTemporaria.h"

namespace escrita {
namespace RelatorioConferenciaNotasFiltradasTest_ {

namespace fs = std::filesystem;
using teste::TCenarioLivros;

// The host's screen of the report: every kind run and generated, no filter.
class TTelaNotasFiltradas {
public:
  TComponent Dono{nullptr};
  TRelatorioConferenciaNotasFiltradasMGR* R;
  TEdit_Codigo_Search_KVT* Empresas;
  TEdit_Codigo_Search_KVT* Terceiros;
  TEdit *Especie, *Serie, *NumIni, *NumFim, *UF, *Pasta;
  TMaskEdit* CFOP;
  TEdit_Percentual_Padrao_KVT* AliqPis;
  TInconsistencias_KVT* Lista;
  TColunasMarcadas Colunas[5];

  explicit TTelaNotasFiltradas(std::vector<int> prEmpresas, TDateTime prInicio = EncodeDate(2024, 3, 1),
                               TDateTime prFim = EncodeDate(2024, 3, 31)) {
    R = TRelatorioConferenciaNotasFiltradasMGR::CreateMgr(&Dono);
    Empresas = new TEdit_Codigo_Search_KVT(&Dono);
    Empresas->SetMultiplaSelecao(true);
    Empresas->SetSelecionados(std::move(prEmpresas));
    R->SetCodEmp(Empresas);
    auto* i = new TEdit_Date_Padrao_KVT(&Dono);
    i->SetData(prInicio);
    auto* f = new TEdit_Date_Padrao_KVT(&Dono);
    f->SetData(prFim);
    R->SetDataIni(i);
    R->SetDataFim(f);
    auto* t = new TComboBox(&Dono);
    for (const char* x : {"Ambos", "Emitidos", "Recebidos"}) t->AddItem(x, nullptr);
    t->SetItemIndex(0);
    R->SetTipLan(t);
    for (auto s : {&TRelatorioConferenciaNotasFiltradasMGR::SetEntrada, &TRelatorioConferenciaNotasFiltradasMGR::SetSaida,
                   &TRelatorioConferenciaNotasFiltradasMGR::SetServico, &TRelatorioConferenciaNotasFiltradasMGR::SetReducaoZ,
                   &TRelatorioConferenciaNotasFiltradasMGR::SetDemaisDoc,
                   &TRelatorioConferenciaNotasFiltradasMGR::SetCheckEntrada,
                   &TRelatorioConferenciaNotasFiltradasMGR::SetCheckSaida,
                   &TRelatorioConferenciaNotasFiltradasMGR::SetCheckServico,
                   &TRelatorioConferenciaNotasFiltradasMGR::SetCheckReducaoZ,
                   &TRelatorioConferenciaNotasFiltradasMGR::SetCheckDemaisDoc,
                   &TRelatorioConferenciaNotasFiltradasMGR::SetTotalizarCFOP})
      ((*R).*s)(Caixa(true));
    Terceiros = new TEdit_Codigo_Search_KVT(&Dono);
    Terceiros->SetMultiplaSelecao(true);
    R->SetCODTER(Terceiros);
    Especie = Texto(&TRelatorioConferenciaNotasFiltradasMGR::SetESPECIE);
    Serie = Texto(&TRelatorioConferenciaNotasFiltradasMGR::SetSERIE);
    NumIni = Texto(&TRelatorioConferenciaNotasFiltradasMGR::SetNUMDOCINI);
    NumFim = Texto(&TRelatorioConferenciaNotasFiltradasMGR::SetNUMDOCFIM);
    UF = Texto(&TRelatorioConferenciaNotasFiltradasMGR::SetCODUF);
    Pasta = Texto(&TRelatorioConferenciaNotasFiltradasMGR::SetArquivoExcel);
    CFOP = new TMaskEdit(&Dono);
    R->SetCODNAT(CFOP);
    AliqPis = new TEdit_Percentual_Padrao_KVT(&Dono);
    R->SetALIQPIS(AliqPis);
    Lista = new TInconsistencias_KVT(&Dono);
    R->SetInconsistencias(Lista);
    R->SetclbEntrada(&Colunas[0]);
    R->SetclbSaida(&Colunas[1]);
    R->SetclbServico(&Colunas[2]);
    R->SetclbReducaoZ(&Colunas[3]);
    R->SetclbDemDoc(&Colunas[4]);
  }
  TCheckBox_Padrao_KVT* Caixa(bool prMarcada) {
    auto* c = new TCheckBox_Padrao_KVT(&Dono);
    c->SetChecked(prMarcada);
    return c;
  }
  TEdit* Texto(void (TRelatorioConferenciaNotasFiltradasMGR::*prSet)(TEdit*)) {
    auto* e = new TEdit(&Dono);
    ((*R).*prSet)(e);
    return e;
  }
  std::vector<int> Mestre() {
    std::vector<int> w;
    if (!R->MestreAberto()) return w;
    for (R->First(); !R->Eof(); R->Next()) w.push_back(R->FN("BDCODEMP").AsInteger());
    std::sort(w.begin(), w.end());
    return w;
  }
  // The item lines of a detail dataset: company/key/order.
  static std::vector<std::string> Linhas(TDAOFactory* prDao) {
    std::vector<std::string> w;
    for (prDao->First(); !prDao->Eof(); prDao->Next())
      w.push_back(prDao->FN("BDCODEMP").AsString() + "/" + prDao->FN("BDCHAVE").AsString() + "/" +
                  prDao->FN("BDORDEM").AsString());
    std::sort(w.begin(), w.end());
    return w;
  }
  // Every column of a kind ticked.
  void MarcaTodas(int prLista, TTipoMovimento prTipo) {
    Colunas[prLista].clear();
    for (const auto& l : R->GetLegendasView(prTipo)) Colunas[prLista].push_back({l, true});
  }
};

class NotasFiltradas : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  TRespondedorRoteiro FRespostas;
  TInstalaRespondedor FInstala{FRespostas};
  void ConfereLivros() {
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }
  std::vector<std::string> Consulta(const std::string& prSQL) { return teste::LinhasTextoColunas(FBanco.Conexao(), prSQL); }
  std::vector<std::string> Mensagens() {
    std::vector<std::string> w;
    for (const auto& d : FRespostas.Dialogos()) w.push_back(d.FMensagem);
    return w;
  }
  static std::string Le(const fs::path& prArquivo) {
    std::ifstream i(prArquivo, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(i)), std::istreambuf_iterator<char>());
  }
  static std::vector<std::string> Arquivos(const fs::path& prPasta) {
    std::vector<std::string> w;
    for (const auto& e : fs::directory_iterator(prPasta)) w.push_back(e.path().filename().string());
    std::sort(w.begin(), w.end());
    return w;
  }
};

// Run but not generated: every dataset opens with its columns and no row, and no company is
// listed; nothing run: no master query at all.
TEST_F(NotasFiltradas, GenerationOffGivesEmptyDatasetsWithColumnsAndNoKindRunNoMaster) {
  TCenarioLivros c(FBanco.Conexao());
  c.Grava(TCenarioLivros::DocumentoPadrao());
  c.Grava(TCenarioLivros::SaidaPadrao());
  c.Grava(TCenarioLivros::ServicoTomadoPadrao());
  ConfereLivros();
  {
    TTelaNotasFiltradas t({TCenarioLivros::cEmpresa});
    for (auto s : {&TRelatorioConferenciaNotasFiltradasMGR::SetEntrada, &TRelatorioConferenciaNotasFiltradasMGR::SetSaida,
                   &TRelatorioConferenciaNotasFiltradasMGR::SetServico, &TRelatorioConferenciaNotasFiltradasMGR::SetReducaoZ,
                   &TRelatorioConferenciaNotasFiltradasMGR::SetDemaisDoc})
      ((*t.R).*s)(t.Caixa(false));
    t.R->Execute();
    EXPECT_TRUE(t.R->MestreAberto());
    EXPECT_EQ(t.Mestre(), std::vector<int>{});
    const std::vector<std::pair<TDAOFactory*, int>> wDados{
        {t.R->GetDaoMovEntrada(), 34},        {t.R->GetDaoMovSaida(), 34},
        {t.R->GetDaoMovServico(), 39},        {t.R->GetDaoMovReducaoZ(), 21},
        {t.R->GetDaoMovDemDoc(), 13},         {t.R->GetDaoTotCfopMovEntrada(), 21},
        {t.R->GetDaoTotCfopMovSaida(), 21},   {t.R->GetDaoTotCfopMovServico(), 25},
        {t.R->GetDaoTotCfopMovReducaoZ(), 9}};
    for (const auto& [d, n] : wDados) {
      EXPECT_TRUE(d->IsEmpty());
      EXPECT_EQ(d->FieldCount(), n);
    }
  }
  TTelaNotasFiltradas t({TCenarioLivros::cEmpresa});
  for (auto s : {&TRelatorioConferenciaNotasFiltradasMGR::SetCheckEntrada, &TRelatorioConferenciaNotasFiltradasMGR::SetCheckSaida,
                 &TRelatorioConferenciaNotasFiltradasMGR::SetCheckServico,
                 &TRelatorioConferenciaNotasFiltradasMGR::SetCheckReducaoZ,
                 &TRelatorioConferenciaNotasFiltradasMGR::SetCheckDemaisDoc})
    ((*t.R).*s)(t.Caixa(false));
  t.R->Execute();
  EXPECT_FALSE(t.R->MestreAberto());
  EXPECT_FALSE(t.R->GetDaoMovEntrada()->Active() && !t.R->GetDaoMovEntrada()->IsEmpty());
  ConfereLivros();
}

// The companies with rows, each once; the detail lines and the CFOP totals equal the stored items
// per CFOP; the totals switch off opens the totals empty.
TEST_F(NotasFiltradas, TotalsByCfopEqualTheDetailAndTheStoredItems) {
  TCenarioLivros c(FBanco.Conexao());
  c.Grava(TCenarioLivros::DocumentoPadrao());
  c.Grava(TCenarioLivros::SaidaPadrao());
  c.Grava(TCenarioLivros::ServicoTomadoPadrao());
  c.Grava(TCenarioLivros::ServicoPrestadoPadrao());
  TTelaNotasFiltradas t({TCenarioLivros::cEmpresa, TCenarioLivros::cEmpresaDestino});
  t.R->Execute();
  EXPECT_EQ(t.Mestre(), std::vector<int>{TCenarioLivros::cEmpresa});
  EXPECT_EQ(TTelaNotasFiltradas::Linhas(t.R->GetDaoMovEntrada()), (std::vector<std::string>{"7/15/1", "7/15/2"}));
  EXPECT_EQ(TTelaNotasFiltradas::Linhas(t.R->GetDaoMovServico()),
            (std::vector<std::string>{"7/35/1", "7/35/2", "7/45/1", "7/45/2"}));
  for (auto [wTot, wTabela] : std::vector<std::pair<TSQLMGR*, const char*>>{
           {t.R->GetDaoTotCfopMovEntrada(), "OKA_EMP_TMOVENTITENS"},
           {t.R->GetDaoTotCfopMovSaida(), "OKA_EMP_TMOVSAIITENS"},
           {t.R->GetDaoTotCfopMovServico(), "OKA_EMP_TMOVSERITENS"}}) {
    std::vector<std::string> wRelatorio;
    for (wTot->First(); !wTot->Eof(); wTot->Next())
      wRelatorio.push_back(wTot->FN("BDCODNAT").AsString() + " " + wTot->FN("BDVLRCONTAB").AsCurrency().ToString('.'));
    std::sort(wRelatorio.begin(), wRelatorio.end());
    std::vector<std::string> wGravado;
    for (const auto& l : Consulta(std::string("select BDCODNAT, cast(sum(BDVLRCONTAB) as numeric(15,2)) from ") +
                                  wTabela + " where BDCODEMP = 7 group by BDCODNAT order by 1"))
      wGravado.push_back(l);
    for (auto& l : wGravado)
      for (auto& ch : l)
        if (ch == '|' || ch == ';' || ch == '\t') ch = ' ';
    EXPECT_EQ(wRelatorio, wGravado) << wTabela;
  }
  Currency wDetalhe;
  TDAOFactory* d = t.R->GetDaoMovEntrada();
  for (d->First(); !d->Eof(); d->Next()) wDetalhe += d->FN("BDVLRCONTAB").AsCurrency();
  EXPECT_EQ(wDetalhe, Currency(1500));
  // Totals off: the totals opened without rows.
  t.R->SetTotalizarCFOP(t.Caixa(false));
  t.R->Execute();
  EXPECT_TRUE(t.R->GetDaoTotCfopMovEntrada()->IsEmpty());
  EXPECT_FALSE(t.R->GetDaoMovEntrada()->IsEmpty());
  ConfereLivros();
}

// Both or neither PIS/COFINS box: no product join; one of them: the join, and the items without
// product lines fall out.
TEST_F(NotasFiltradas, PisCofinsBoxesJoinTheProductLinesOnlyWhenExactlyOneIsChecked) {
  TCenarioLivros c(FBanco.Conexao());
  c.Grava(TCenarioLivros::DocumentoPadrao());
  struct TCaso {
    bool Trib, NTrib, Juncao;
  };
  for (const TCaso k : {TCaso{false, false, false}, TCaso{true, true, false}, TCaso{true, false, true},
                        TCaso{false, true, true}}) {
    TTelaNotasFiltradas t({TCenarioLivros::cEmpresa});
    t.R->SetPISCOFTrib(t.Caixa(k.Trib));
    t.R->SetPISCOFNTrib(t.Caixa(k.NTrib));
    for (const std::string& s : {t.R->GetSQLEntradaSaida(tmEntradas, false, false),
                                 t.R->GetSQLEntradaSaida(tmSaidas, false, false), t.R->GetSQLServico(false, false)})
      EXPECT_EQ(s.find(" pro on ") != std::string::npos, k.Juncao) << s;
    EXPECT_EQ(t.R->GetSQLDemDoc(false).find("(aux.BDVLR_PIS") != std::string::npos, k.Juncao);
    t.R->Execute();
    EXPECT_EQ(t.R->GetDaoMovEntrada()->IsEmpty(), k.Juncao);
  }
  ConfereLivros();
}

// The range 10 to 18: an outgoing entry 10 to 20 is out (its last number), an incoming entry from
// 10 is kept whatever its last; a stored number that is not a number never breaks the statement;
// a typed number that is not whole is refused before any statement; a species with a quote is a
// text like any other.
TEST_F(NotasFiltradas, NumberRangeSpeciesAndTextsThatAreNotNumbers) {
  TCenarioLivros c(FBanco.Conexao());
  auto e = TCenarioLivros::DocumentoPadrao();
  e.Numero = "10";
  e.NumeroFim = "30";
  c.Grava(e);
  auto e2 = TCenarioLivros::DocumentoPadrao();
  e2.Chave = 16;
  e2.Numero = "A-12";
  e2.Especie = "D'A";
  c.Grava(e2);
  auto s = TCenarioLivros::SaidaPadrao();
  s.Numero = "10";
  s.NumeroFim = "20";
  c.Grava(s);
  auto s2 = TCenarioLivros::SaidaPadrao();
  s2.Chave = 26;
  s2.Numero = "11";
  s2.NumeroFim = "12";
  c.Grava(s2);
  ConfereLivros();
  TTelaNotasFiltradas t({TCenarioLivros::cEmpresa});
  t.NumIni->SetText("10");
  t.NumFim->SetText(" 18 ");
  t.R->Execute();
  EXPECT_EQ(TTelaNotasFiltradas::Linhas(t.R->GetDaoMovEntrada()), (std::vector<std::string>{"7/15/1", "7/15/2"}));
  EXPECT_EQ(TTelaNotasFiltradas::Linhas(t.R->GetDaoMovSaida()), (std::vector<std::string>{"7/26/1", "7/26/2"}));
  // The species typed with a quote: the statement runs and finds the entry of that species.
  t.NumIni->SetText("");
  t.NumFim->SetText("");
  t.Especie->SetText("d'a");
  t.R->Execute();
  EXPECT_EQ(TTelaNotasFiltradas::Linhas(t.R->GetDaoMovEntrada()), (std::vector<std::string>{"7/16/1", "7/16/2"}));
  EXPECT_TRUE(t.R->GetDaoMovSaida()->IsEmpty());
  t.Especie->SetText("");
  for (const char* wTexto : {"12a", "1.5", "-3", "1 2"}) {
    t.NumIni->SetText(wTexto);
    const std::string wAntes = t.R->GetDaoMovEntrada()->GetCommandText();
    try {
      t.R->Execute();
      ADD_FAILURE() << wTexto;
    } catch (const Exception& x) {
      EXPECT_EQ(x.Message(), std::string("Número inicial inválido: \"") + wTexto +
                                 "\" (o número do documento é um número inteiro).");
    }
    EXPECT_EQ(t.R->GetDaoMovEntrada()->GetCommandText(), wAntes);
  }
  ConfereLivros();
}

// A state chosen: the participant without city is kept and reported once per kind; a participant
// of another state is out; the participant filter keeps only the chosen participants' entries.
TEST_F(NotasFiltradas, StateNarrowsTheRowsAndParticipantsWithoutCityAreReported) {
  TCenarioLivros c(FBanco.Conexao());
  // The city registry as the host's city screen saves a city of Rio de Janeiro.
  FBanco.Conexao().ExecSQL("insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF) select 3304557, 'Rio de Janeiro', "
                           "BDCODUF from TUF where BDSIGLAUF = 'RJ'");
  const std::string wCidade = "3304557";
  FBanco.Conexao().ExecSQL("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID) values (46, 'Carioca', "
                           "'33.444.555/0001-81', " + wCidade + ")");
  FBanco.Conexao().ExecSQL("insert into TTERCEIRO_REF (BDCODTER, BDREFEMP, BDNOMETER, BDCGCTER, BDCODCID) values (46, "
                           "202401, 'Carioca', '33.444.555/0001-81', " + wCidade + ")");
  auto e = TCenarioLivros::DocumentoPadrao();
  e.Participante = TCenarioLivros::cParticipante;
  c.Grava(e);
  auto e2 = TCenarioLivros::DocumentoPadrao();
  e2.Chave = 16;
  e2.Participante = 46;
  c.Grava(e2);
  TTelaNotasFiltradas t({TCenarioLivros::cEmpresa});
  t.UF->SetText("sp");
  t.R->Execute();
  EXPECT_EQ(TTelaNotasFiltradas::Linhas(t.R->GetDaoMovEntrada()), (std::vector<std::string>{"7/15/1", "7/15/2"}));
  std::vector<std::string> wMensagens;
  for (const auto& i : t.Lista->Itens()) wMensagens.push_back(i.FMensagem);
  EXPECT_EQ(wMensagens, (std::vector<std::string>{
                            "Movimento de entrada possui participante sem cidade informada, o filtro por UF não "
                            "funcionará corretamente"}));
  t.UF->SetText("RJ");
  t.Lista->Clear();
  t.R->Execute();
  EXPECT_EQ(TTelaNotasFiltradas::Linhas(t.R->GetDaoMovEntrada()),
            (std::vector<std::string>{"7/15/1", "7/15/2", "7/16/1", "7/16/2"}));
  t.UF->SetText("");
  t.Terceiros->SetSelecionados({46});
  t.R->Execute();
  EXPECT_EQ(TTelaNotasFiltradas::Linhas(t.R->GetDaoMovEntrada()), (std::vector<std::string>{"7/16/1", "7/16/2"}));
  EXPECT_EQ(Consulta("select BDCODTER from TMP_TERCEIRO_FILTROF11"), std::vector<std::string>{"46"});
  ConfereLivros();
}

// The files: no split and no row: one empty file; a split and no row: none; by company, by month
// and by both, with the rows of their company and month; Windows-1252, CR LF, no byte-order mark,
// the captions of the ticked columns first; a file that cannot be written stops the export.
TEST_F(NotasFiltradas, SpreadsheetFilesWholeOrSplitByCompanyAndMonth) {
  TCenarioLivros c(FBanco.Conexao());
  for (int k : {15, 16, 17, 18}) {
    auto e = TCenarioLivros::DocumentoPadrao();
    e.Chave = k;
    e.Numero = std::to_string(100 + k);
    e.Data = EncodeDate(2024, k % 2 ? 3 : 4, 5);
    c.Grava(e);
  }
  for (int k : {17, 18}) {
    auto e = TCenarioLivros::DocumentoPadrao();
    e.Chave = k;
    e.Data = EncodeDate(2024, k % 2 ? 3 : 4, 5);
    c.Transfere(e);
  }
  // The first item of note 15 in two rates (its rate tab's rows): the item still one line.
  for (const int o : {1, 2}) {
    TComponent wDono(nullptr);
    TDAOFactory* d = TDAOFactory::Create(&wDono, "dmKVT", "tbVar", "OKA_EMP_TMOVENTVARALIQ", 0, tpTable, "");
    d->CommandText("select * from OKA_EMP_TMOVENTVARALIQ where 1 = 0");
    d->Append();
    d->FieldByName("BDCODEMP").SetAsInteger(TCenarioLivros::cEmpresa);
    d->FieldByName("BDCHAVE").SetAsInteger(15);
    d->FieldByName("BDORDEM").SetAsInteger(1);
    d->FieldByName("BDORDEMICMS").SetAsInteger(o);
    d->FieldByName("BDBASEICMS").SetAsVariant(500.0);
    d->FieldByName("BDALIQICMS").SetAsVariant(o == 1 ? 12.0 : 18.0);
    d->Post();
  }
  ConfereLivros();
  const fs::path wRaiz = teste::PastaDoProcesso() / "notas_filtradas";
  auto Exporta = [&](bool prEmpresa, bool prRef, TDateTime prIni, TDateTime prFim, const std::string& prSub) {
    const fs::path p = wRaiz / prSub;
    fs::create_directories(p);
    TTelaNotasFiltradas t({TCenarioLivros::cEmpresa, TCenarioLivros::cEmpresaDestino}, prIni, prFim);
    t.Pasta->SetText(p.string());
    t.MarcaTodas(0, tmEntradas);
    for (auto& col : t.Colunas[0]) col.Marcada = col.Legenda == "Chave" || col.Legenda == "Espécie" ||
                                                 col.Legenda == "Valor contábil" || col.Legenda == "Data de entrada";
    t.R->SetExcelArqEmpresa(t.Caixa(prEmpresa));
    t.R->SetExcelArqReferencia(t.Caixa(prRef));
    EXPECT_TRUE(t.R->ExportaExcel());
    return p;
  };
  const TDateTime i = EncodeDate(2024, 3, 1), f = EncodeDate(2024, 4, 30), vazioI = EncodeDate(2023, 1, 1),
                  vazioF = EncodeDate(2023, 1, 31);
  auto p = Exporta(false, false, vazioI, vazioF, "vazio");
  EXPECT_EQ(Arquivos(p), std::vector<std::string>{"LANCAMENTOS_ENTRADA.csv"});
  EXPECT_EQ(Le(p / "LANCAMENTOS_ENTRADA.csv"), "");
  EXPECT_EQ(Mensagens(), std::vector<std::string>{"Arquivo exportado com sucesso!"});
  p = Exporta(true, false, vazioI, vazioF, "vazio_dividido");
  EXPECT_EQ(Arquivos(p), std::vector<std::string>{});
  p = Exporta(false, false, i, f, "inteiro");
  EXPECT_EQ(Arquivos(p), std::vector<std::string>{"LANCAMENTOS_ENTRADA.csv"});
  const std::string wInteiro = Le(p / "LANCAMENTOS_ENTRADA.csv");
  EXPECT_EQ(wInteiro.rfind("Chave;Data de entrada;Esp\xE9" "cie;Valor cont\xE1" "bil\r\n", 0), 0u) << wInteiro;
  EXPECT_EQ(std::count(wInteiro.begin(), wInteiro.end(), '\n'), 9);
  EXPECT_EQ(wInteiro.find("\n\n"), std::string::npos);
  EXPECT_NE(wInteiro.find("\r\n15;05/03/2024;;1000\r\n"), std::string::npos) << wInteiro;
  p = Exporta(true, false, i, f, "empresa");
  EXPECT_EQ(Arquivos(p), (std::vector<std::string>{"LANCAMENTOS_ENTRADA_7.csv", "LANCAMENTOS_ENTRADA_9.csv"}));
  const std::string w9 = Le(p / "LANCAMENTOS_ENTRADA_9.csv");
  EXPECT_EQ(std::count(w9.begin(), w9.end(), '\n'), 5);
  // The entries transferred to company 9 took its keys 1 (March) and 2 (April).
  EXPECT_NE(w9.find("\r\n1;05/03/2024;"), std::string::npos);
  EXPECT_EQ(w9.find("\r\n15;"), std::string::npos);
  p = Exporta(false, true, i, f, "mes");
  EXPECT_EQ(Arquivos(p), (std::vector<std::string>{"LANCAMENTOS_ENTRADA_202403.csv", "LANCAMENTOS_ENTRADA_202404.csv"}));
  const std::string wMar = Le(p / "LANCAMENTOS_ENTRADA_202403.csv");
  EXPECT_NE(wMar.find("\r\n15;"), std::string::npos);
  EXPECT_NE(wMar.find("\r\n1;05/03/2024;"), std::string::npos);
  EXPECT_EQ(std::count(wMar.begin(), wMar.end(), '\n'), 5);
  EXPECT_EQ(wMar.find("\r\n16;"), std::string::npos);
  p = Exporta(true, true, i, f, "ambos");
  EXPECT_EQ(Arquivos(p), (std::vector<std::string>{"LANCAMENTOS_ENTRADA_7_202403.csv", "LANCAMENTOS_ENTRADA_7_202404.csv",
                                                   "LANCAMENTOS_ENTRADA_9_202403.csv", "LANCAMENTOS_ENTRADA_9_202404.csv"}));
  // A file that cannot be written (a folder of its name stands there): the export stops with the
  // warning, never with the success message.
  const fs::path wOcupada = wRaiz / "ocupada";
  fs::create_directories(wOcupada / "LANCAMENTOS_ENTRADA.csv");
  {
    TTelaNotasFiltradas t({TCenarioLivros::cEmpresa}, i, f);
    t.Pasta->SetText(wOcupada.string());
    t.MarcaTodas(0, tmEntradas);
    t.MarcaTodas(1, tmSaidas);
    const size_t wAntes = FRespostas.Dialogos().size();
    EXPECT_FALSE(t.R->ExportaExcel());
    ASSERT_EQ(FRespostas.Dialogos().size(), wAntes + 1);
    EXPECT_EQ(FRespostas.Dialogos().back().FMensagem,
              "Não foi possível salvar o arquivo, arquivo em uso ou diretório indisponível.");
    EXPECT_FALSE(fs::exists(wOcupada / "LANCAMENTOS_SAIDA.csv"));
  }
  ConfereLivros();
}

// Set-ups: a key from the server per set-up; one name under two keys is two rows of the list, a
// set-up with two names one row per name, a set-up with no rows absent; CFOP lists under a key.
TEST_F(NotasFiltradas, SavedSetUpsListedByKeyAndName) {
  TComponent wDono(nullptr);
  auto* m = TOKA_BASE_TCONF_RELCONFNOTASMGR::CreateMgr(&wDono, true);
  const int k1 = m->GetChaveServidor(), k2 = m->GetChaveServidor(), k3 = m->GetChaveServidor();
  EXPECT_NE(k1, k2);
  EXPECT_NE(k2, k3);
  auto Grava = [&](int prChave, int prOrdem, const char* prNome) {
    TTextoSQL w("insert into OKA_BASE_TCONF_RELCONFNOTAS (BDCHAVE, BDORDEM, BDCODEMP, BDDESCRICAO, BDCAMPO, BDVALOR) "
                "values (");
    w << prChave << ", " << prOrdem << ", 7, ";
    w.Literal(prNome);
    w << ", 'CODUF', 'SP')";
    FBanco.Conexao().ExecSQL(w.Texto());
  };
  Grava(k1, 1, "Mensal");
  Grava(k1, 2, "Mensal");
  Grava(k2, 1, "Mensal");
  Grava(k3, 1, "A");
  Grava(k3, 2, "B");
  m->GetConsulta();
  std::vector<std::string> w;
  for (m->First(); !m->Eof(); m->Next())
    w.push_back(m->FN("BDCHAVE").AsString() + " " + m->FN("BDORDEM").AsString() + " " + m->FN("BDDESCRICAO").AsString());
  std::sort(w.begin(), w.end());
  std::vector<std::string> wEsperado{std::to_string(k1) + " 0 Mensal", std::to_string(k2) + " 0 Mensal",
                                     std::to_string(k3) + " 0 A", std::to_string(k3) + " 0 B"};
  std::sort(wEsperado.begin(), wEsperado.end());
  EXPECT_EQ(w, wEsperado);
  auto* cf = TOKA_BASE_TCONF_RELCONFCFOPMGR::CreateMgr(&wDono, true);
  cf->CommandText("select * from OKA_BASE_TCONF_RELCONFCFOP where BDCHAVE = 1");
  cf->Append();
  cf->SetCHAVE(1);
  cf->SetORDEM(1);
  cf->SetCODNAT(5102000);
  cf->Post();
  EXPECT_EQ(Consulta("select BDCHAVE, BDORDEM, BDCODNAT from OKA_BASE_TCONF_RELCONFCFOP").size(), 1u);
}


// Each kind's detail shows the rows of the company the company list stands on, and the whole run's
// rows again at the list's next company; the totals are not bound.
TEST_F(NotasFiltradas, DetailShowsTheRowsOfTheListsCurrentCompany) {
  TCenarioLivros c(FBanco.Conexao());
  teste::TDocumentoCenario a = TCenarioLivros::DocumentoPadrao();
  c.Grava(a);
  teste::TDocumentoCenario b = TCenarioLivros::DocumentoPadrao();
  b.Chave = 16;
  b.Numero = "4712";
  c.Grava(b);
  c.Transfere(b);
  ConfereLivros();
  TTelaNotasFiltradas t({TCenarioLivros::cEmpresa, TCenarioLivros::cEmpresaDestino});
  t.R->Execute();
  std::map<int, std::vector<std::string>> wPorEmpresa;
  for (t.R->First(); !t.R->Eof(); t.R->Next())
    wPorEmpresa[t.R->FN("BDCODEMP").AsInteger()] = TTelaNotasFiltradas::Linhas(t.R->GetDaoMovEntrada());
  ASSERT_EQ(wPorEmpresa.size(), 2u);
  EXPECT_EQ(wPorEmpresa[TCenarioLivros::cEmpresa], (std::vector<std::string>{"7/15/1", "7/15/2"}));
  ASSERT_EQ(wPorEmpresa[TCenarioLivros::cEmpresaDestino].size(), 2u);
  for (const std::string& l : wPorEmpresa[TCenarioLivros::cEmpresaDestino]) EXPECT_EQ(l.substr(0, 2), "9/") << l;
  // The CFOP totals hold both companies' items.
  std::set<int> wEmpresasTotais;
  TSQLMGR* wTot = t.R->GetDaoTotCfopMovEntrada();
  for (wTot->First(); !wTot->Eof(); wTot->Next()) wEmpresasTotais.insert(wTot->FN("BDCODEMP").AsInteger());
  EXPECT_EQ(wEmpresasTotais, (std::set<int>{TCenarioLivros::cEmpresa, TCenarioLivros::cEmpresaDestino}));
  ConfereLivros();
}

}  // namespace RelatorioConferenciaNotasFiltradasTest_
}  // namespace escrita
