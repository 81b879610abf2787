#include "import/nfse/uImportacaoNFSeCamboriuDBMgr.h"

#include <filesystem>
#include <fstream>

#include "entries/headers/uLancamentoServicoDB.h"
#include "entries/items/uLancamentoItemServicoDB.h"
#include "entries/taxdata/iss/uOKA_EMP_TMOVSERISS.h"
#include "import/framework/uImportacaoA170.h"
#include "import/nfse/uLeiautesTextoNFSe.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/dao/ClientDataSet.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/rtl/CorteTexto.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uImportacaoNFSeCamboriuDBMgr_ {

using leiaute_texto::Campo;

// Field prCampo (from 1) of a line cut at ";".
std::string CampoCamboriu(const std::vector<std::string>& c, size_t prCampo) { return prCampo >= 1 ? Campo(c, prCampo - 1) : ""; }

// The series as the entry keeps it: its first five characters (a cut by bytes would split an
// accented letter of a UTF-8 file, and the header's and the details' series would no longer meet).
std::string SerieCamboriu(const std::string& prSerie) { return CortaTextoUtf8(prSerie, 5); }

// "ab1" -> "a.b1" (three characters), "ab12" -> "ab.12" (four); other lengths unchanged.
std::string AtividadeCamboriu(const std::string& prCodigo) {
  const std::string t = Trim(prCodigo);
  if (t.size() == 3) return t.substr(0, 1) + "." + t.substr(1);
  if (t.size() == 4) return t.substr(0, 2) + "." + t.substr(2);
  return t;
}

}  // namespace uImportacaoNFSeCamboriuDBMgr_

using namespace uImportacaoNFSeCamboriuDBMgr_;

TImportacaoNFSeCamboriuDBMgr::~TImportacaoNFSeCamboriuDBMgr() = default;

TImportacaoNFSeCamboriuDBMgr* TImportacaoNFSeCamboriuDBMgr::CreateMgr(TComponent* prOwner) {
  auto* m = CriaDAO<TImportacaoNFSeCamboriuDBMgr>(prOwner);
  if (TObjNFSeImport* p = CriaObjNFSeImport("TObjNFSeImport_CamboriuSC", m)) {
    m->SetObjNFSeImport(p);
    m->FParserProprio = true;
  }
  return m;
}

bool TImportacaoNFSeCamboriuDBMgr::Inicializa() {
  primeiroItem = false;
  TImportacaoNFSeMGR::Inicializa();
  FSLa170.clear();
  FValorRetISS = Currency();
  return true;
}

int TImportacaoNFSeCamboriuDBMgr::getTributacao(const std::string& prLetra) {
  const std::string t = Trim(prLetra);
  switch (t.empty() ? ' ' : t[0]) {
    case 'I': return 3;
    case 'P': return 5;
    case 'R': return 4;
    case 'S': return 2;
    case 'T': return 6;
    default: return 1;
  }
}

int TImportacaoNFSeCamboriuDBMgr::GetSituacaoNF(const std::string& prLetra) {
  const std::string t = Trim(prLetra);
  const char c = t.empty() ? ' ' : t[0];
  if (c == 'C' || c == 'E') return 2;
  return c == 'N' ? 0 : -1;
}

std::string TImportacaoNFSeCamboriuDBMgr::ArquivoDetalhes(const std::string& prArquivo) {
  const std::filesystem::path p(prArquivo);
  const std::string n = p.filename().string();
  return (p.parent_path() / ("D" + (n.size() > 1 ? n.substr(1) : std::string()))).string();
}

void TImportacaoNFSeCamboriuDBMgr::CriaDAONodos() {
  FCamboriuISS = nullptr;
  FChavesComComplemento.clear();
  TImportacaoNFSeMGR::CriaDAONodos();
  // The financial import makes no ISS nodes; the note's complement row is written there too.
  if (FImportacaoFinanceiro && !FCamboriuISS) {
    CriaDAONodosISS();
    if (FCamboriuISS && FDAOLancServ) FDAOLancServ->AddAggregateDAO(FCamboriuISS);
  }
}

void TImportacaoNFSeCamboriuDBMgr::CriaDAONodosISS() {
  TImportacaoNFSeMGR::CriaDAONodosISS();
  if (!FDAOLancServ) return;
  FCamboriuISS = CriaMgrTabela<TOKA_EMP_TMOVSERISS_PADRAO_MGR>(
      FDAOLancServ, LigacaoTabela("OKA_EMP_TMOVSERISS", true, true, false, "", "tbOKA_EMP_TMOVSERISS"));
}

void TImportacaoNFSeCamboriuDBMgr::SetAggregatesISS() {
  TImportacaoNFSeMGR::SetAggregatesISS();
  if (FCamboriuISS && FDAOLancServ) FDAOLancServ->AddAggregateDAO(FCamboriuISS);
}

void TImportacaoNFSeCamboriuDBMgr::SetDadosEspecificosLayoutNFSe(TNF_SERV& prNota) {
  TImportacaoNFSeMGR::SetDadosEspecificosLayoutNFSe(prNota);
  // A note of the parser: its taxation letter (ISS withheld "R" when it only says so) and no
  // tax substitution.
  FTributacaoNota = !Trim(prNota.wTributacaoNF2).empty() ? prNota.wTributacaoNF2
                    : UpperCase(Trim(prNota.wTipoRecolhimento)) == "R" ? "R"
                                                                        : "";
  FSTNota = "FALSE";
}

void TImportacaoNFSeCamboriuDBMgr::SetDadosISS() {
  if (!FCamboriuISS || FChaveUltimoLanc <= 0) return;
  std::string wTributacao, wST;
  if (FLeituraPropria) {
    // The note's first record carries its row.
    if (!primeiroItem) return;
    wTributacao = CampoCamboriu(FCamposCabecalho, 7);
    wST = Trim(CampoCamboriu(FCamposCabecalho, 6)) == "S" ? "TRUE" : "FALSE";
  } else {
    wTributacao = FTributacaoNota;
    wST = FSTNota;
  }
  if (FCamboriuISS->SearchKey("BDCODEMP;BDCHAVE", {Variant(FCodEmp), Variant(FChaveUltimoLanc)})) return;
  FCamboriuISS->Append();
  FCamboriuISS->SetCODEMP(FCodEmp);
  FCamboriuISS->SetCHAVE(FChaveUltimoLanc);
  FCamboriuISS->SetCODTRIB(getTributacao(wTributacao));
  FCamboriuISS->SetST(wST);
  FCamboriuISS->Post();
}

void TImportacaoNFSeCamboriuDBMgr::criaDataSetItens() {
  delete FCdsItens;
  FCdsItens = new TClientDataSet(this);
  FCdsItens->AddFieldDef("bdCGC", ftString, 14);
  FCdsItens->AddFieldDef("bdNRDOC", ftLargeint);
  FCdsItens->AddFieldDef("bdSERIE", ftString, 5);
  FCdsItens->AddFieldDef("bdDTEMISSAO", ftDate);
  FCdsItens->AddFieldDef("bdORDEM", ftInteger);
  FCdsItens->AddFieldDef("bdATV", ftString, 20);
  FCdsItens->AddFieldDef("bdCNAE", ftInteger);
  FCdsItens->AddFieldDef("bdVLRSERVBASE", ftCurrency);
  FCdsItens->AddFieldDef("bdDESCSERV", ftString, 50);
  FCdsItens->AddFieldDef("bdALIQ", ftCurrency);
  FCdsItens->AddFieldDef("bdVLRISS", ftCurrency);
  FCdsItens->AddFieldDef("bdVLRTOTSERV", ftCurrency);
  FCdsItens->SetLogChanges(false);
  FCdsItens->CreateDataSet();
}

void TImportacaoNFSeCamboriuDBMgr::pPreencheDataSetItens(const std::string& prArquivo) {
  criaDataSetItens();
  // One row per note and activity: its amounts added up, the order of its first line.
  FCdsItens->SetIndexFieldNames("bdCGC;bdNRDOC;bdSERIE;bdDTEMISSAO;bdATV");
  std::ifstream f(prArquivo, std::ios::binary);
  std::string wBytes;
  while (std::getline(f, wBytes)) {
    if (!wBytes.empty() && wBytes.back() == '\r') wBytes.pop_back();
    // As the header file: UTF-8 or Windows-1252, read as text.
    const std::string l = leiaute_texto::TextoLinha(wBytes);
    if (Trim(l).empty()) continue;
    const std::vector<std::string> c = leiaute_texto::Campos(l, ';');
    auto F = [&c](size_t i) { return CampoCamboriu(c, i); };
    const std::vector<Variant> wChave{Variant(F(1)), Variant(static_cast<long long>(leiaute_texto::NumeroNota(F(2)))), Variant(SerieCamboriu(F(3))),
                                      Variant(leiaute_texto::DataDMA("data de emissão", F(4))), Variant(F(6))};
    if (FCdsItens->FindKey(wChave)) {
      FCdsItens->Edit();
    } else {
      FCdsItens->Append();
      FCdsItens->SetValue("bdCGC", wChave[0]);
      FCdsItens->SetValue("bdNRDOC", wChave[1]);
      FCdsItens->SetValue("bdSERIE", wChave[2]);
      FCdsItens->SetValue("bdDTEMISSAO", wChave[3]);
      FCdsItens->SetValue("bdATV", wChave[4]);
      FCdsItens->SetValue("bdORDEM", Variant(leiaute_texto::Inteiro(F(5))));
    }
    FCdsItens->SetValue("bdCNAE", Variant(leiaute_texto::Inteiro(F(7))));
    FCdsItens->SetValue("bdDESCSERV", Variant(CortaTextoUtf8(F(9), 50)));
    FCdsItens->SetValue("bdALIQ", Variant(leiaute_texto::ValorCentesimos("10", F(10))));
    auto Soma = [&](const char* prCampo, size_t prIndice) {
      FCdsItens->SetValue(prCampo, Variant(FCdsItens->AsCurrency(prCampo) + leiaute_texto::ValorCentesimos(std::to_string(prIndice), F(prIndice))));
    };
    Soma("bdVLRSERVBASE", 8);
    Soma("bdVLRISS", 11);
    Soma("bdVLRTOTSERV", 12);
    FCdsItens->Post();
  }
  FCdsItens->SetIndexFieldNames("bdCGC;bdNRDOC;bdSERIE;bdDTEMISSAO;bdATV;bdORDEM");
}

void TImportacaoNFSeCamboriuDBMgr::ValidaArquivo(const std::string& prArquivo) {
  FLeituraPropria = true;
  CreateSLArquivo(prArquivo);
  const std::string wPrimeira = FSLArquivo.Count() > 0 ? FSLArquivo[0] : std::string();
  if (Trim(wPrimeira).find(';') != std::string::npos) {
    FFormatoImp = 2;
    FSeparador = ";";
  }
  FCNPJEmp = CampoCamboriu(leiaute_texto::Campos(wPrimeira, ';'), 1);
  TImportacaoNFSeMGR::ValidaArquivo(prArquivo);
  const bool wDaEmpresa = FRegistroOK;
  const std::string wDetalhes = ArquivoDetalhes(prArquivo);
  const bool wNaTela = FTipoImportacaoAutomatica == tiaNenhuma;
  if (!std::filesystem::exists(wDetalhes)) {
    leiaute_texto::AvisoArquivo(wNaTela, *GetInconsistenciasKVT(),
                                "Não foi encontradao o arquivo \"" + wDetalhes + "\" com os detalhes da nota!");
    FRegistroOK = false;
    return;
  }
  if (std::filesystem::path(prArquivo).filename().string().substr(0, 1) != "C") {
    leiaute_texto::AvisoArquivo(wNaTela, *GetInconsistenciasKVT(),
                                "Arquivo inválido! Selecione o arquivo com os cabeçalhos das notas!");
    FRegistroOK = false;
    return;
  }
  pPreencheDataSetItens(wDetalhes);
  FRegistroOK = wDaEmpresa;
}

void TImportacaoNFSeCamboriuDBMgr::GravaRegistro() {
  FCdsFieldsImp->Post();
  SetRegistroDAO();
  FFirstLanc = false;
  FSLa170.clear();
}

void TImportacaoNFSeCamboriuDBMgr::GetDadosSeparador(const std::string& prSeparador) {
  TImportacaoNFSeMGR::GetDadosSeparador(prSeparador);
  FLancaA170 = FDAOEmpresaSQL && !FDAOEmpresaSQL->IsEmpty() && FDAOEmpresaSQL->FindField("BDCODCONFICMSSPED") &&
               FDAOEmpresaSQL->CampoInteiro("BDCODCONFICMSSPED") > 0;
  FSLa170.clear();
  if (!FCdsItens || !FCdsFieldsImp) return;
  TClientDataSet& d = *FCdsFieldsImp;
  const char wSep = prSeparador.empty() ? ';' : prSeparador[0];
  const int n = FSLArquivo.Count();
  for (int i = 0; i < n; ++i) {
    if (FStatusProgresso && n > 0) FStatusProgresso->setSecondaryStatusProgress((i + 1) * 100 / n);
    if (Trim(FSLArquivo[i]).empty()) continue;
    FCamposCabecalho = leiaute_texto::Campos(FSLArquivo[i], wSep);
    const std::vector<std::string>& c = FCamposCabecalho;
    auto F = [&c](size_t k) { return CampoCamboriu(c, k); };
    // An issue date that does not read refuses that note alone, with its field.
    TDateTime wData;
    try {
      wData = leiaute_texto::DataDMA("data de emissão", F(4));
    } catch (const ECampoArquivo& e) {
      AddNotaRecusada(e.what(), Trim(F(2)));
      continue;
    }
    VerificaDataValida(FormatDateTime("yyyymmdd", wData));
    if (!FRegistroOK) continue;
    const std::string wCGC = F(1), wSerie = SerieCamboriu(F(3));
    const int64_t wNumero = leiaute_texto::NumeroNota(F(2));
    if (!FCdsItens->Locate("bdCGC;bdNRDOC;bdSERIE;bdDTEMISSAO",
                           {Variant(wCGC), Variant(static_cast<long long>(wNumero)), Variant(wSerie), Variant(wData)}))
      continue;
    // The taker's state follows the further e-mail fields after field 15.
    size_t wEmails = 0;
    for (size_t k = 16; k <= c.size() && F(k).find('@') != std::string::npos; ++k) ++wEmails;
    std::string wAtividadeAnterior;
    bool wEmInsercao = false;
    FValorRetISS = Currency();
    auto MesmaNota = [&]() {
      return !FCdsItens->Eof() && FCdsItens->AsString("bdCGC") == wCGC && FCdsItens->Value("bdNRDOC").AsInt64() == wNumero &&
             FCdsItens->AsString("bdSERIE") == wSerie && FCdsItens->Value("bdDTEMISSAO").AsDateTime().Value == wData.Value;
    };
    while (MesmaNota()) {
      const std::string wAtv = Trim(FCdsItens->AsString("bdATV"));
      if (wAtv.empty()) {
        // A detail row without activity has no record of its own: told, not poured into another.
        AddRecusa("Nota número: " + std::to_string(wNumero) + ", Data emissão: " + FormatDateTime("dd/mm/yyyy", wData) +
                   " - item de ordem " + std::to_string(FCdsItens->AsInteger("bdORDEM")) +
                   " sem código de atividade: não foi importado.");
        FCdsItens->Next();
        continue;
      }
      if (wAtv != wAtividadeAnterior) {
        primeiroItem = wAtividadeAnterior.empty();
        d.Append();
        wEmInsercao = true;
        for (const char* k : {"bdBASEISS", "bdVLRSERV", "bdVLRISS"}) d.SetValue(k, Variant(Currency()));
        wAtividadeAnterior = wAtv;
      }
      const std::string wP = Trim(F(1));
      d.SetValue("bdCGCP", Variant(wP));
      d.SetValue("bdTIPOCGCP", Variant(wP.size() == 14 ? 2 : 1));
      d.SetValue("bdNOMCIDP", Variant(std::string("CAMBORIU")));
      d.SetValue("bdUFP", Variant(std::string("SC")));
      d.SetValue("bdDTEMISSAO", Variant(wData));
      d.SetValue("bdSERIE", Variant(wSerie));
      d.SetValue("bdNRDOCINI", Variant(Trim(F(2))));
      d.SetValue("bdNRDOCFIM", Variant(Trim(F(2))));
      d.SetValue("bdBASEISS", Variant(d.AsCurrency("bdBASEISS") + FCdsItens->AsCurrency("bdVLRSERVBASE")));
      d.SetValue("bdVLRSERV", Variant(d.AsCurrency("bdVLRSERV") + FCdsItens->AsCurrency("bdVLRTOTSERV")));
      d.SetValue("bdVLRISS", Variant(d.AsCurrency("bdVLRISS") + FCdsItens->AsCurrency("bdVLRISS")));
      d.SetValue("bdALIQISS", Variant(FCdsItens->AsCurrency("bdALIQ")));
      for (const char* k : {"bdISSISENTAS", "bdOUTRASISS", "bdISENTASOUTRAS", "bdACREDEDUCOES"})
        d.SetValue(k, Variant(Currency()));
      if (getTributacao(F(7)) == 4)
        FValorRetISS += FCdsItens->AsCurrency("bdVLRISS");
      else
        d.SetValue("bdVLRRETISS", Variant(Currency()));
      d.SetValue("bdCODSITNF", Variant(GetSituacaoNF(F(5))));
      d.SetValue("bdTIPONF", Variant(F(5)));
      d.SetValue("BDVLRRETPIS", Variant(leiaute_texto::ValorCentesimos("21", F(21))));
      d.SetValue("BDVLRRETCOFINS", Variant(leiaute_texto::ValorCentesimos("22", F(22))));
      d.SetValue("BDVLRRETCSOCIAL", Variant(leiaute_texto::ValorCentesimos("24", F(24))));
      d.SetValue("bdCODATIV", Variant(AtividadeCamboriu(wAtv)));
      d.SetValue("bdIET", Variant(std::string()));
      d.SetValue("bdIMT", Variant(std::string()));
      const std::string wT = Trim(F(12));
      d.SetValue("bdCGCT", Variant(wT));
      d.SetValue("bdTIPOCGCT", Variant(wT.size() == 14 ? 2 : 1));
      d.SetValue("bdRAZAOSOCIALT", Variant(F(13)));
      d.SetValue("bdNOMCIDT", Variant(F(14)));
      d.SetValue("bdUFT", Variant(F(31 + wEmails)));
      d.SetValue("bdEMAILT", Variant(F(15)));
      d.SetValue("bdCODTIPO", Variant(122));
      if (leiaute_texto::ValorCentesimos("20", F(20)).Raw() > 0) {
        d.SetValue("bdBASEIR", Variant(leiaute_texto::ValorCentesimos("10", F(10))));
        d.SetValue("bdALIQIR", Variant(leiaute_texto::ValorCentesimos("19", F(19))));
        d.SetValue("bdVLRIR", Variant(leiaute_texto::ValorCentesimos("20", F(20))));
      }
      FSLa170.push_back(FCdsItens->AsCurrency("bdVLRTOTSERV").ToFixed(2, '.') + ";" + FCdsItens->AsString("bdDESCSERV"));
      FCdsItens->Next();
      // The next row of another activity of the same note starts a new record.
      if (MesmaNota() && Trim(FCdsItens->AsString("bdATV")) != wAtividadeAnterior &&
          !Trim(FCdsItens->AsString("bdATV")).empty()) {
        GravaRegistro();
        wEmInsercao = false;
      }
    }
    if (wEmInsercao) {
      // The note's withheld ISS goes with its last record.
      d.SetValue("bdVLRRETISS", Variant(FValorRetISS));
      GravaRegistro();
    }
    FValorRetISS = Currency();
  }
}

void TImportacaoNFSeCamboriuDBMgr::pLancaA170ISS(TOKA_EMP_TA170MGR* prA170, const std::string& prCodServico) {
  if (!FLancaA170 || !prA170 || !FDAOLancServItens) return;
  if (!FImportacaoA170) FImportacaoA170 = std::make_unique<TImportacaoA170>(this);
  TImportacaoA170& A = *FImportacaoA170;
  A.SetDaoA170(prA170);
  A.SetDAOLancPadrao(FDAOLancServ);
  for (const std::string& l : FSLa170) {
    const size_t p = l.find(';');
    A.InicializaVariaveis();
    A.SetCodEmpLay(FCodEmp);
    A.SetChaveLay(FDAOLancServItens->CampoInteiro("BDCHAVE"));
    A.SetOrdemLay(FDAOLancServItens->CampoInteiro("BDORDEM"));
    A.SetVl_ItemLay(leiaute_texto::ValorTexto("valor do item", l.substr(0, p)));
    A.SetDescr_ComplLay(p == std::string::npos ? std::string() : l.substr(p + 1));
    A.SetCodProdLay(StrToIntDef(prCodServico, 0));
    A.SetRegistro();
  }
}

}  // namespace escrita
