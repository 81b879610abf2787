#include "import/nfse/uImportacaoISSIPMDBMgr.h"
#include "import/nfse/uMensagensNFSe.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "import/nfse/uDadosMovSerIPMDBMGR.h"
#include "import/nfse/uLeiautesTextoNFSe.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/dao/ClientDataSet.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/StdCtrls.h"
#include "entries/headers/uLancamentoServicoDB.h"
#include "entries/items/uLancamentoItemServicoDB.h"

namespace escrita {

namespace uImportacaoISSIPMDBMgr_ {

using leiaute_texto::Campo;

// 1 for a person ("F"), 2 otherwise.
int GetTipoTerceiro(const std::string& prTipo) { return UpperCase(Trim(prTipo)) == "F" ? 1 : 2; }

// The CPF/CNPJ of a 14-character field: a person's CPF is its characters 4 to 14.
std::string DocumentoIPM(const std::string& prTipo, const std::string& prCampo) {
  if (UpperCase(Trim(prTipo)) == "F") return Trim(prCampo.size() > 3 ? prCampo.substr(3, 11) : std::string());
  return Trim(prCampo);
}

// An amount of the text as the system writes it, as its XML does: a decimal comma with the
// thousands point ("10.228,96") or a decimal point alone ("10228.96"); blank 0. Anything else, and a
// negative amount, refuses the note with the field named.
Currency Valor(const char* prCampo, const std::string& prTexto) { return LeValorCampo(prCampo, prTexto, cNumeroQualquerMilhar); }
// A rate, a percentage ("2,00"); above 100 % it refuses the note.
Currency Aliquota(const char* prCampo, const std::string& prTexto) {
  return LeAliquotaCampo(prCampo, prTexto, cNumeroQualquerMilhar, faPercentual);
}

// One digit repeated (fourteen zeros and the like): no document.
bool DigitoRepetido(const std::string& s) { return !s.empty() && s.find_first_not_of(s[0]) == std::string::npos; }

// A number of digits is told as the entry stores it (without leading zeros).
std::string NumeroMensagem(const std::string& s) {
  if (!ApenasDigitos(s) || s.empty()) return s;
  const size_t z = s.find_first_not_of('0');
  return z == std::string::npos ? std::string("0") : s.substr(z);
}

}  // namespace uImportacaoISSIPMDBMgr_

using namespace uImportacaoISSIPMDBMgr_;

// ---- the note gathered -------------------------------------------------------------------------

void TCarregaRegistro::SetRegistroR20() {
  Item.DESCONTO += DESCONTO;
  auto it = std::find_if(FListaReg20.begin(), FListaReg20.end(),
                         [this](const TRegistro20& r) { return UpperCase(r.CODATIV) == UpperCase(Item.CODATIV); });
  if (it == FListaReg20.end()) {
    FListaReg20.push_back(Item);
  } else {
    it->BASEISS += Item.BASEISS;
    it->ACREDEDUCOES += Item.ACREDEDUCOES;
    it->VLRRETISS += Item.VLRRETISS;
    it->VLRISS += Item.VLRISS;
    it->DESCONTO += Item.DESCONTO;
  }
  // The note's discount goes with its first item only.
  Item = TRegistro20();
  DESCONTO = Currency();
}

// ---- the manager -------------------------------------------------------------------------------

TImportacaoISSIPMDBMgr::~TImportacaoISSIPMDBMgr() = default;

TImportacaoISSIPMDBMgr* TImportacaoISSIPMDBMgr::CreateMgr(TComponent* prOwner, const std::string& prArquivo) {
  auto* m = CriaDAO<TImportacaoISSIPMDBMgr>(prOwner);
  if (!prArquivo.empty()) m->EscolheLeitura(prArquivo);
  return m;
}

bool TImportacaoISSIPMDBMgr::Inicializa() {
  TImportacaoNFSeMGR::Inicializa();
  FCarregaRegistro.Inicializa();
  FImpExp = false;
  FTipoDoc = 0;
  return true;
}

bool TImportacaoISSIPMDBMgr::GetCriaObjCompartilhado(const std::string& prArquivo) {
  const std::string n = Trim(prArquivo);
  if (n.size() < 3 || UpperCase(n.substr(n.size() - 3)) != "TXT") return true;
  std::ifstream f(n, std::ios::binary);
  if (!f) return false;
  std::string wBytes;
  std::getline(f, wBytes);
  // Positions 4 and 103 count characters: a name before 103 written in UTF-8 takes more bytes.
  const std::string l = leiaute_texto::TextoLinha(wBytes);
  auto PessoaEm = [&l](int prPosicao) {
    const std::string c = UpperCase(leiaute_texto::CampoPosicional(l, prPosicao, prPosicao));
    return c == "F" || c == "J";
  };
  return PessoaEm(4) && PessoaEm(103);
}

std::string TImportacaoISSIPMDBMgr::TrataCodAtividadeIPM(const std::string& prCodigo) {
  if (prCodigo.size() == 7 && prCodigo.find('.') == std::string::npos)
    return prCodigo.substr(3, 2) + "." + prCodigo.substr(5, 2);
  return prCodigo;
}

void TImportacaoISSIPMDBMgr::EscolheLeitura(const std::string& prArquivo) {
  FLeituraEscolhida = true;
  FQuerParser = GetCriaObjCompartilhado(prArquivo);
  if (!FQuerParser || FObjNFSeImport) return;
  if (TObjNFSeImport* p = CriaObjNFSeImport("TObjNFSEImport_IPM", this)) {
    p->SetManterNRDocOriginal(true);
    SetObjNFSeImport(p);
    FParserProprio = true;
  }
}

void TImportacaoISSIPMDBMgr::Execute() {
  if (!FLeituraEscolhida) {
    std::string w = FNomeArquivo;
    if (w.empty() && !FArquivo.FFileList.empty()) w = FArquivo.FFileList.front();
    if (w.empty() && FListaArquivos && !FListaArquivos->empty() && FTipoImportacaoAutomatica != tiaPulvo)
      w = FListaArquivos->front().FTexto;
    if (!w.empty()) EscolheLeitura(w);
  }
  TImportacaoNFSeMGR::Execute();
}

void TImportacaoISSIPMDBMgr::CriaDAONodos() {
  // The complement managers live under the entry and item managers the run makes again.
  FCabISSIPM = nullptr;
  FItensISSIPM = nullptr;
  FImportacaoIPM.reset();
  TImportacaoNFSeMGR::CriaDAONodos();
}

void TImportacaoISSIPMDBMgr::CriaDAONodosISS() {
  TImportacaoNFSeMGR::CriaDAONodosISS();
  if (!FDAOLancServ || !FDAOLancServItens) return;
  FImportacaoIPM = std::make_unique<TImportacaoLancamentoIMP>(this);
  FItensISSIPM = TOKA_EMP_TMOVSERIPMMGR::CreateMgr(FDAOLancServItens, true, 1);
  FImportacaoIPM->SetDAOMovSerISS(FItensISSIPM);
  FCabISSIPM = TOKA_EMP_TMOVSERCABIPMMGR::CreateMgr(FDAOLancServ, true, 1);
}

void TImportacaoISSIPMDBMgr::SetAggregatesISS() {
  TImportacaoNFSeMGR::SetAggregatesISS();
  if (FCabISSIPM && FDAOLancServ) FDAOLancServ->AddAggregateDAO(FCabISSIPM);
  if (FItensISSIPM && FDAOLancServItens) FDAOLancServItens->AddAggregateDAO(FItensISSIPM);
}

void TImportacaoISSIPMDBMgr::SetDadosISS() {
  if (!FCabISSIPM || !FImpExp || FTipoDoc <= 0 || FChaveUltimoLanc <= 0) return;
  // Several service codes of a note are one entry: one header row, edited by the later ones.
  if (FCabISSIPM->SearchKey("BDCODEMP;BDCHAVE", {Variant(FCodEmp), Variant(FChaveUltimoLanc)})) {
    FCabISSIPM->Edit();
  } else {
    FCabISSIPM->Append();
    FCabISSIPM->SetCODEMP(FCodEmp);
    FCabISSIPM->SetCHAVE(FChaveUltimoLanc);
  }
  FCabISSIPM->SetTIPODOC(Variant(FTipoDoc));
  FCabISSIPM->Post();
}

void TImportacaoISSIPMDBMgr::SetDadosISSItens() {
  TImportacaoNFSeMGR::SetDadosISSItens();
  if (!FImportacaoIPM || !FItensISSIPM || !FDAOLancServItens || FDAOLancServItens->IsEmpty()) return;
  TImportacaoLancamentoIMP& w = *FImportacaoIPM;
  const int wEmp = FDAOLancServItens->CampoInteiro("BDCODEMP"), wChave = FDAOLancServItens->CampoInteiro("BDCHAVE"),
            wOrdem = FDAOLancServItens->CampoInteiro("BDORDEM");
  // A note read as one record per service item may add a record to an item already written (the
  // same activity): that item keeps the row of its first record.
  if (FItensISSIPM->SearchKey("BDCODEMP;BDCHAVE;BDORDEM", {Variant(wEmp), Variant(wChave), Variant(wOrdem)})) return;
  w.InicializaVariaveis();
  w.SetCodEmpLay(wEmp);
  w.SetChaveLay(wChave);
  w.SetOrdemLay(wOrdem);
  if (FCdsFieldsImp && !FObjNFSeImport) {
    const Variant s = FCdsFieldsImp->Value("bdCODSITIPM");
    if (!s.IsNull()) w.SetCODSITLay(s.AsInteger());
    const Variant t = FCdsFieldsImp->Value("BDTRIBUTAISS");
    if (!t.IsNull()) w.SetTributoISSLay(t.AsString());
  } else if (!Trim(FSituacaoISS).empty()) {
    // The parser's notes give the situation in the IPM system's code.
    if (!FSitTribParser) FSitTribParser = TOKA_BASE_TTABSITTRIBIPMMGR::CreateMgr(this, false);
    if (FSitTribParser->SearchKey("BDCODSITEXP", {Variant(Trim(FSituacaoISS))}))
      w.SetCODSITLay(FSitTribParser->CampoInteiro("BDCODSIT"));
  }
  w.SetRegistro();
}

// ---- the file ----------------------------------------------------------------------------------

void TImportacaoISSIPMDBMgr::ValidaArquivo(const std::string& prArquivo) {
  // A file of the parser's forms without the parser installed: nothing would be read from it.
  if (FTipoImportacaoAutomatica != tiaPulvo && GetCriaObjCompartilhado(prArquivo)) {
    AddErro("Arquivo \"" + std::filesystem::path(prArquivo).filename().string() +
            "\": este formato do leiaute IPM (XML, ou texto com o tipo de pessoa nas posições 4 e 103) não pode "
            "ser lido nesta instalação; nada foi importado dele.");
    FRegistroOK = false;
    return;
  }
  // The company is checked note by note.
  FCNPJEmp = CNPJEmpresa(true);
  CreateSLArquivo(prArquivo);
  FFormatoImp = 1;
  TImportacaoNFSeMGR::ValidaArquivo(prArquivo);
}

bool TImportacaoISSIPMDBMgr::RegistroValido(const std::string& prLinha, const std::vector<std::string>& c) {
  FImpExp = ApenasDigitos(Trim(GetCampoTXT(prLinha, 4, 4))) && !Trim(GetCampoTXT(prLinha, 4, 4)).empty();
  auto Doc = [&prLinha](int prTipo, int prIni) {
    const std::string t = Trim(GetCampoTXT(prLinha, prTipo, prTipo));
    std::string v = Trim(GetCampoTXT(prLinha, prIni, prIni + 13));
    if (UpperCase(t) == "F") v = Trim(v.size() > 3 ? v.substr(3) : std::string());
    return SoNumeros(v);
  };
  const std::string wP = FImpExp ? Doc(33, 35) : Doc(4, 6);
  const std::string wT = FImpExp ? Doc(50, 52) : Doc(77, 79);
  const std::string wEmp = CNPJEmpresa(true);
  if (LadoDaEmpresaNFSe(wEmp, "", wP, wT) != tnNaoPertence) return true;
  return FImportacaoClientes && !wEmp.empty() && SoNumeros(Campo(c, 9)) == wEmp;
}

std::string TImportacaoISSIPMDBMgr::NumeroNota(const std::vector<std::string>& c) const {
  if (FImpExp) return Trim(Campo(c, 3));
  // Characters 4 to 18 of the field as the line writes it.
  const std::string f = Campo(c, 4);
  return Trim(f.size() > 3 ? f.substr(3, 15) : std::string());
}

void TImportacaoISSIPMDBMgr::GetDadosTXT() {
  TImportacaoNFSeMGR::GetDadosTXT();
  FCarregaRegistro.Inicializa();
  if (FCdsFieldsImp) FCdsFieldsImp->EmptyDataSet();
  struct TLimpa {
    TCarregaRegistro& R;
    ~TLimpa() { R.Inicializa(); }
  } wLimpa{FCarregaRegistro};
  auto Pendente = [this]() {
    if (FCarregaRegistro.Pendente) GravaClientDataSet();
  };
  // A record whose field does not read refuses its note whole: nothing of it is staged, and its
  // later records 20 and 30 are skipped up to the next record 10.
  auto LeRegistro = [this](const auto& prLe) {
    try {
      prLe();
    } catch (const ECampoArquivo& e) {
      FCarregaRegistro.Inicializa();
      FRegistroOK = false;
      AddNotaRecusada(e.what(), NumeroMensagem(FNumeroNota));
    }
  };
  const int n = FSLArquivo.Count();
  for (int i = 0; i < n; ++i) {
    if (FStatusProgresso && n > 0) FStatusProgresso->setSecondaryStatusProgress((i + 1) * 100 / n);
    const std::string wLinha = FSLArquivo[i];
    const std::vector<std::string> c = Trim(wLinha).empty() ? std::vector<std::string>{""} : leiaute_texto::Campos(wLinha, ';');
    const std::string wTipo = c[0];
    if (wTipo == "10") {
      // A note whose last record was an item is written before the next begins, whatever the next.
      Pendente();
      FTipoDoc = 0;
      FRegistroOK = RegistroValido(wLinha, c);
      const std::string wNumero = NumeroNota(leiaute_texto::Campos(wLinha, ';', false));
      if (FRegistroOK) {
        // The issue date (dd/mm/yyyy) by the one field reading: a blank or unreadable one refuses the
        // note with its field, and its records 20 and 30 with it.
        try {
          const TDateTime wData = leiaute_texto::DataDMA("data de emissão", Campo(c, FImpExp ? 9 : 6));
          VerificaDataValida(FormatDateTime("yyyymmdd", wData));
          if (!FRegistroOK) AddRecusa(MsgDocumentoForaDoPeriodoNFSe(NumeroMensagem(wNumero)));
        } catch (const ECampoArquivo& e) {
          FRegistroOK = false;
          AddNotaRecusada(e.what(), NumeroMensagem(wNumero));
        }
      } else if (!FImportacaoClientes) {
        AddRecusa(MsgDocumentoNumeroNaoPertenceNFSe(NumeroMensagem(wNumero)));
      }
      FNumeroNota = wNumero;
      if (FRegistroOK) LeRegistro([&] { CarregaRegistro10(c); });
      continue;
    }
    if (!FRegistroOK) continue;
    if (wTipo == "20") {
      if (FCarregaRegistro.Pendente) LeRegistro([&] { CarregaRegistro20(c); });
    } else if (wTipo == "30") {
      if (FCarregaRegistro.Pendente) {
        CarregaRegistro30(c);
        GravaClientDataSet();
      }
    }
  }
  Pendente();
}

void TImportacaoISSIPMDBMgr::CarregaRegistro10(const std::vector<std::string>& c) {
  TCarregaRegistro& R = FCarregaRegistro;
  R.Inicializa();
  R.Pendente = true;
  R.TipoNF = "07";
  auto Status = [](const std::string& s, bool prExportacao) {
    const std::string u = UpperCase(Trim(s));
    if (u == "E") return 0;
    return prExportacao && u == "N" ? 5 : 2;
  };
  if (FImpExp) {
    R.NRDOCINI = R.NRDOCFIM = Campo(c, 3);
    R.TIPOCGCP = GetTipoTerceiro(Campo(c, 5));
    R.CGCP = DocumentoIPM(Campo(c, 5), Campo(c, 6));
    R.TIPOCGCT = GetTipoTerceiro(Campo(c, 7));
    R.CGCT = DocumentoIPM(Campo(c, 7), Campo(c, 8));
    R.DTEMISSAO = leiaute_texto::DataDMA("data de emissão", Campo(c, 9));
    R.VLRSERV = Valor("valor dos serviços", Campo(c, 10));
    R.CODSITNF = Status(Campo(c, 11), true);
    if (R.CODSITNF != 0) R.DATACANC = R.DTEMISSAO;
  } else {
    R.TIPOCGCP = GetTipoTerceiro(Campo(c, 1));
    R.CGCP = DocumentoIPM(Campo(c, 1), Campo(c, 2));
    const std::string wSerieTela = FSerieTela ? Trim(FSerieTela->Text()) : std::string();
    R.SERIE = !wSerieTela.empty() ? wSerieTela : Campo(c, 3);
    R.NRDOCINI = R.NRDOCFIM = FNumeroNota;
    R.FCODAUTENTICACAO = Campo(c, 5);
    R.DTEMISSAO = leiaute_texto::DataDMA("data de emissão", Campo(c, 6));
    R.TIPOCGCT = GetTipoTerceiro(Campo(c, 8));
    R.CGCT = DocumentoIPM(Campo(c, 8), Campo(c, 9));
    R.VLRSERV = Valor("valor dos serviços", Campo(c, 10));
    R.DESCONTO = Valor("desconto", Campo(c, 11));
    R.VLRIR = Valor("IR", Campo(c, 12));
    R.VLRRETINSS = Valor("INSS", Campo(c, 13));
    R.VLRRETCSOCIAL = Valor("CSLL", Campo(c, 14));
    R.CODSITNF = Status(Campo(c, 15), false);
    TDateTime wCanc;
    if (!Campo(c, 17).empty() && TryStrToDate(Campo(c, 17), wCanc)) R.DATACANC = wCanc;
    if (c.size() == 23) {
      R.VLRRETPIS = Valor("PIS", Campo(c, 19));
      R.VLRRETCOFINS = Valor("COFINS", Campo(c, 20));
    } else if (c.size() == 24) {
      R.VLRRETPIS = Valor("PIS", Campo(c, 20));
      R.VLRRETCOFINS = Valor("COFINS", Campo(c, 21));
    }
  }
  // The company's role in this note, and the other party's the opposite one.
  const TTipoNota wLado = LadoDaEmpresaNFSe(CNPJEmpresa(true), "", R.CGCP, R.CGCT);
  R.TipoParticipante10 = wLado == tnEmitida ? "P" : wLado == tnRecebida ? "T" : "";
  R.TipoParticipante30 = R.TipoParticipante10 == "P" ? "T" : R.TipoParticipante10 == "T" ? "P" : "";
}

void TImportacaoISSIPMDBMgr::CarregaRegistro20(const std::vector<std::string>& c) {
  TCarregaRegistro& R = FCarregaRegistro;
  TRegistro20& I = R.Item;
  auto Situacao = [](const std::string& s) { return Trim(s).empty() ? -1 : leiaute_texto::Inteiro(s) + 1; };
  if (FImpExp) {
    const int wCodigo = leiaute_texto::Inteiro(Campo(c, 2));
    if (wCodigo < 1) {
      FTipoDoc = 0;
    } else {
      const std::string d = SoNumeros(Campo(c, 4));
      const int wRef = d.size() >= 6 ? StrToIntDef(d.substr(2, 4) + d.substr(0, 2), 0) : 0;
      const int wCidade = FDAOEmpresaSQL && !FDAOEmpresaSQL->IsEmpty() ? FDAOEmpresaSQL->CampoInteiro("BDCODCID") : 0;
      FTipoDoc = TOKA_BASE_TTABTIPODOCIPMMGR::TipoDocumento(FDAOLancServ->Conexao(), wCidade, std::to_string(wCodigo), wRef);
    }
    I.CODATIV = GetTratamentoCodATV(Campo(c, 9));
    I.ALIQISS = Aliquota("alíquota", Campo(c, 10));
    I.BASEISS = Valor("base do ISS", Campo(c, 11));
    I.DESCONTO = Valor("desconto", Campo(c, 12));
    I.VLRRETISS = Valor("ISS retido", Campo(c, 13));
    I.CODIBGECIDNOTA = leiaute_texto::Inteiro(Campo(c, 14));
    I.CODSITIPM = Situacao(Campo(c, 15));
    I.TRIBUTOISS = UpperCase(Campo(c, 16)) == "S" ? "TRUE" : "FALSE";
    I.VLRISS = I.BASEISS.Raw() > 0 && I.ALIQISS.Raw() > 0 ? I.ALIQISS * I.BASEISS / Currency(100) : Currency();
  } else {
    I.CODATIV = GetTratamentoCodATV(Campo(c, 5));
    I.ALIQISS = Aliquota("alíquota", Campo(c, 6));
    I.DESCATIV = Campo(c, 7);
    I.CODSITIPM = Situacao(Campo(c, 8));
    I.BASEISS = Valor("base do ISS", Campo(c, 9));
    if (I.BASEISS.Raw() > 0 && R.DESCONTO.Raw() > 0) I.BASEISS -= R.DESCONTO;
    I.VLRRETISS = Valor("ISS retido", Campo(c, 11));
    I.CODIBGECIDNOTA = leiaute_texto::Inteiro(Campo(c, 12));
    I.TRIBUTOISS = UpperCase(Campo(c, 13)) == "S" ? "TRUE" : "FALSE";
    I.VLRISS = I.BASEISS.Raw() > 0 && I.ALIQISS.Raw() > 0 ? Arredonda2(I.ALIQISS * I.BASEISS / Currency(100)) : Currency();
  }
  R.SetRegistroR20();
}

void TImportacaoISSIPMDBMgr::CarregaRegistro30(const std::vector<std::string>& c) {
  TCarregaRegistro& R = FCarregaRegistro;
  R.TIPOCGC = GetTipoTerceiro(Campo(c, 1));
  R.CGC = DocumentoIPM(Campo(c, 1), Campo(c, 2));
  R.RAZAOSOCIAL = Campo(c, 3);
  R.ENDERECO = Campo(c, 4);
  R.NUMERO = Campo(c, 5);
  R.COMPL = Campo(c, 6);
  R.BAIRRO = Campo(c, 7);
  R.NOMCID = Campo(c, 8);
  R.UF = Campo(c, 9);
  R.CEP = Campo(c, 10);
}

const std::vector<std::string>& TImportacaoISSIPMDBMgr::EmpresaFiltro() {
  if (FEmpresaFiltroLida == FCodEmpOriginalFiltro) return FEmpresaFiltro;
  FEmpresaFiltroLida = FCodEmpOriginalFiltro;
  FEmpresaFiltro.clear();
  if (FCodEmpOriginalFiltro <= 0 || !FDAOLancServ) return FEmpresaFiltro;
  const int wRefIni = FDataIni.Value > 0 ? StrToIntDef(FormatDateTime("yyyymm", FDataIni), 0) : 0;
  TTextoSQL q("select BDCNPJEMP, BDNOMEMP, BDLOGREMP, BDENDEMP, BDNUMEMP, BDCOMPLEMP, BDBAIEMP, BDNOMCID, BDSIGLAUF,"
              " BDCEPEMP from SP_CONSULTAEMPRESAS_SIS(");
  q << (wRefIni > 0 ? wRefIni : TAmbiente::GetReferenciaAtual()) << ", " << FCodEmpOriginalFiltro << ", NULL)";
  const auto r = FDAOLancServ->Conexao().ConsultaSQL(q.Texto());
  if (r.empty()) return FEmpresaFiltro;
  for (const Variant& v : r[0]) FEmpresaFiltro.push_back(v.IsNull() ? std::string() : Trim(v.AsString()));
  return FEmpresaFiltro;
}

void TImportacaoISSIPMDBMgr::GravaClientDataSet() {
  TCarregaRegistro& R = FCarregaRegistro;
  R.Pendente = false;
  if (!FCdsFieldsImp) return;
  TClientDataSet& d = *FCdsFieldsImp;
  TEmpresasMGR* E = FDAOEmpresaSQL && !FDAOEmpresaSQL->IsEmpty() ? FDAOEmpresaSQL : nullptr;
  if (E) E->First();
  auto TextoEmpresa = [E](const char* prCampo) {
    TField* f = E ? E->FindField(prCampo) : nullptr;
    return f && !f->IsNull() ? Trim(f->AsString()) : std::string();
  };
  // Whether the company books withheld IR (a company row without that column does).
  bool wMovIR = true;
  if (TField* f = E ? E->FindField("BDMOVIRRF") : nullptr)
    wMovIR = f->IsNull() || UpperCase(Trim(f->AsString())) == "TRUE" || Trim(f->AsString()) == "1";
  const size_t wQtd = R.FListaReg20.size();
  for (const TRegistro20& I : R.FListaReg20) {
    d.Append();
    d.SetValue("bdCODTIPO", Variant(118));
    d.SetValue("bdNRDOCINI", Variant(R.NRDOCINI));
    d.SetValue("bdNRDOCFIM", Variant(R.NRDOCFIM));
    d.SetValue("bdSERIE", Variant(R.SERIE.substr(0, 5)));
    if (R.DTEMISSAO.Value > 0) d.SetValue("bdDTEMISSAO", Variant(R.DTEMISSAO));
    d.SetValue("BDTIPONF", Variant(R.TipoNF));
    const bool wValorNota = (R.VLRSERV.Raw() > 0 && I.BASEISS.IsZero()) || wQtd == 1;
    d.SetValue("bdVLRSERV", Variant(wValorNota ? R.VLRSERV : I.BASEISS));
    d.SetValue("bdVLRIR", Variant(R.VLRIR));
    d.SetValue("BDDESCONTO", Variant(I.DESCONTO));
    d.SetValue("bdCODSITNF", Variant(R.CODSITNF < 0 ? 0 : R.CODSITNF));
    if (R.DATACANC.Value > 0) d.SetValue("bdDATACANC", Variant(R.DATACANC));
    d.SetValue("BDVLRRETPIS", Variant(R.VLRRETPIS));
    d.SetValue("BDVLRRETCOFINS", Variant(R.VLRRETCOFINS));
    d.SetValue("BDVLRRETCSOCIAL", Variant(R.VLRRETCSOCIAL));
    d.SetValue("bdVLRINSS", Variant(R.VLRRETINSS));
    d.SetValue("bdTIPOCGCP", Variant(R.TIPOCGCP));
    d.SetValue("bdCGCP", Variant(R.CGCP));
    d.SetValue("bdTIPOCGCT", Variant(R.TIPOCGCT));
    if (!R.CGCT.empty() && !DigitoRepetido(SoNumeros(R.CGCT))) d.SetValue("bdCGCT", Variant(R.CGCT));
    d.SetValue("bdCHAVENFE", Variant(R.FCODAUTENTICACAO));
    // The company in the columns of its role.
    if (!R.TipoParticipante10.empty()) {
      const std::string x = R.TipoParticipante10;
      d.SetValue("bdTIPOCGC" + x, Variant(2));
      d.SetValue("bdCGC" + x, Variant(CNPJEmpresa(true)));
      d.SetValue("bdRAZAOSOCIAL" + x, Variant(TextoEmpresa("BDNOMEMP")));
      d.SetValue("bdLOG" + x, Variant(TextoEmpresa("BDLOGREMP")));
      d.SetValue("bdENDERECO" + x, Variant(TextoEmpresa("BDENDEMP")));
      d.SetValue("bdNUMERO" + x, Variant(TextoEmpresa("BDNUMEMP")));
      d.SetValue("bdCOMPL" + x, Variant(TextoEmpresa("BDCOMPLEMP")));
      d.SetValue("bdBAIRRO" + x, Variant(TextoEmpresa("BDBAIEMP")));
      d.SetValue("bdNOMCID" + x, Variant(TextoEmpresa("BDNOMCID")));
      d.SetValue("bdUF" + x, Variant(TextoEmpresa("BDSIGLAUF")));
      d.SetValue("bdCEP" + x, Variant(TextoEmpresa("BDCEPEMP")));
    }
    d.SetValue("bdCODATIV", Variant(I.CODATIV));
    d.SetValue("bdDESCATIV", Variant(I.DESCATIV));
    if (I.CODSITIPM >= 0) d.SetValue("bdCODSITIPM", Variant(I.CODSITIPM));
    d.SetValue("bdALIQISS", Variant(I.ALIQISS));
    d.SetValue("bdBASEISS", Variant(I.BASEISS));
    d.SetValue("BDTRIBUTAISS", Variant(I.TRIBUTOISS));
    d.SetValue("bdACREDEDUCOES", Variant(I.ACREDEDUCOES));
    d.SetValue("bdVLRRETISS", Variant(I.VLRRETISS));
    d.SetValue("bdCODIBGECIDNOTA", Variant(std::to_string(I.CODIBGECIDNOTA)));
    d.SetValue("bdVLRISS", Variant(I.VLRISS));
    // The IR of the item: the company's rate, or 1.5 % when it has none.
    if (I.BASEISS.Raw() > 0 && R.VLRIR.Raw() > 0) {
      d.SetValue("bdBASEIR", Variant(I.BASEISS));
      if (wMovIR) {
        const Currency wTaxa = AliquotaIRRFEmpresa();
        const Currency wPerc = wTaxa.Raw() > 0 ? wTaxa : Currency::Parse("1.5");
        d.SetValue("bdVLRIRITEM", Variant(Arredonda2(wPerc * I.BASEISS / Currency(100))));
      }
    }
    // The other party in the columns of the other role; without one, the screen's participant.
    std::string y = R.TipoParticipante30;
    // Client-notes mode: the filter company (the client whose notes these are) in the columns of
    // that role, and record 30's party in the columns of the other.
    if (FImportacaoClientes && !y.empty())
      if (const std::vector<std::string>& f = EmpresaFiltro(); !f.empty()) {
        d.SetValue("bdTIPOCGC" + y, Variant(2));
        static const char* const cColunas[] = {"bdCGC",   "bdRAZAOSOCIAL", "bdLOG",    "bdENDERECO", "bdNUMERO",
                                               "bdCOMPL", "bdBAIRRO",      "bdNOMCID", "bdUF",       "bdCEP"};
        for (size_t k = 0; k < f.size(); ++k) d.SetValue(cColunas[k] + y, Variant(f[k]));
        y = y == "P" ? "T" : "P";
      }
    if (!y.empty() && !R.CGC.empty()) {
      d.SetValue("bdTIPOCGC" + y, Variant(R.TIPOCGC));
      d.SetValue("bdCGC" + y, Variant(R.CGC));
      d.SetValue("bdRAZAOSOCIAL" + y, Variant(R.RAZAOSOCIAL));
      leiaute_texto::Endereco(d, R.ENDERECO, y[0]);
      d.SetValue("bdNUMERO" + y, Variant(R.NUMERO));
      d.SetValue("bdCOMPL" + y, Variant(R.COMPL));
      d.SetValue("bdBAIRRO" + y, Variant(R.BAIRRO));
      d.SetValue("bdNOMCID" + y, Variant(R.NOMCID));
      d.SetValue("bdUF" + y, Variant(R.UF));
      d.SetValue("bdCEP" + y, Variant(R.CEP));
    } else if (!y.empty()) {
      ContraparteDaTela(y[0]);
    }
    d.Post();
    SetRegistroDAO();
  }
  R.Inicializa();
}

}  // namespace escrita
