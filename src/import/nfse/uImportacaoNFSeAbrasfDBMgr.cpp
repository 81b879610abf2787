/*
 * Reads service-note files of the Abrasf XML family and turns each accepted note into one row of
 * the import dataset, from which the base class writes the entry. ValidaArquivo must run first: it
 * loads the document, lists the note groups and settles whose file it is. GetDadosXML then walks
 * groups and notes, and ProcessaNota dates, fills and stores each one. These steps share the
 * current group and note pointers, the resolved elements in N and two cached party documents, so
 * moving to another note means refreshing them together. Replaced notes are collected during
 * reading and cancelled at the end by SetDadosFinais.
 */
#include "import/nfse/uImportacaoNFSeAbrasfDBMgr.h"
#include "import/nfse/uLeiautesTextoNFSe.h"

#include "import/framework/uLeituraCampoArquivo.h"
#include "import/nfse/uImportacaoNFSeFinos.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string_view>

#include "entries/headers/uLancamentoServicoDB.h"
#include "entries/items/uLancamentoItemServicoDB.h"
#include "import/nfse/XMLImportISS.h"
#include "import/nfse/parsers/uObjNFSeImport_PortoVelho.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "import/nfse/uImportacaoNFSeLeiautesProprios.h"
#include "import/nfse/uImportacaoNFSeSimplISSDBMgr.h"
#include "import/nfse/uRegistroLeiautesTextoNFSe.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/XMLX.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/AtividadeMunicipalMGR.h"
#include "platform/kvt/dao/CidadeMGR.h"
#include "platform/kvt/dao/ClientDataSet.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/kvt/String_KVT.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ControlesPadrao_KVT.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

namespace uImportacaoNFSeAbrasfDBMgr_ {

std::string SemSinaisAbrasf(const std::string& s) { return TString_KVT::GetTiraTodosSinais(Trim(s)); }

// Text that is no integer, empty text included, gives 0. VerificaSubstituicao relies on this and
// takes a year of 0 as unknown.
int InteiroAbrasf(const std::string& s) {
  int v = 0;
  const std::string t = Trim(s);
  return TryStrToInt(t, v) ? v : 0;
}

// Judges by length alone, so the document must come without punctuation, as DocumentoDe returns
// it: 14 characters give 2, 11 give 1, and anything else, an empty document included, gives 3.
int TipoDocAbrasf(const std::string& prDoc) { return prDoc.size() == 14 ? 2 : prDoc.size() == 11 ? 1 : 3; }

// The cities whose files the Abrasf family's parser reads: class, activity tag, parent element.
struct TCidadeParserAbrasf {
  // Compared with FCODIBGEEmp, the code read from the company's first row.
  int IBGE;
  // The name handed to CriaObjNFSeImport. The entry of 1100205 is the exception: its parser is
  // constructed directly and this text is not looked up.
  const char* Classe;
};
// A city missing from this table gets no parser object, and FComParser stays false for it. Adding
// a city also gives it the settings of the general branch in CriaObjNFSePorCidade.
constexpr TCidadeParserAbrasf cCidadesParserAbrasf[] = {
    {1100205, "TObjNFSeImport_PortoVelho"}, {2404507, "TObjNFSEImport_Abrasf"}, {2609402, "TObjNFSEImport_Abrasf"},
    {4202404, "TObjNFSEImport_Abrasf"},     {3167202, "TObjNFSEImport_Abrasf"}, {3549904, "TObjNFSEImport_Abrasf"},
    {3551702, "TObjNFSEImport_Abrasf"},     {3550704, "TObjNFSEImport_Abrasf"}, {3539509, "TObjNFSEImport_Abrasf"}};

}  // namespace uImportacaoNFSeAbrasfDBMgr_

using namespace uImportacaoNFSeAbrasfDBMgr_;

TImportacaoNFSeAbrasfDBMgr::~TImportacaoNFSeAbrasfDBMgr() = default;

// Clears what one run leaves behind. FListaNotas and FNotasSubstituidas must outlive a single
// file, since duplicates and replacements are matched across the files of a run, so they are
// emptied here and not in ValidaArquivo.
bool TImportacaoNFSeAbrasfDBMgr::Inicializa() {
  FListaNotas.Limpa();
  FNotasSubstituidas.clear();
  TImportacaoNFSeMGR::Inicializa();
  FListaNFSe.clear();
  FSerie = nullptr;
  FDtEmissaoPela = nullptr;
  FParticipanteTela = nullptr;
  FDataEmissao = TDateTime();
  FCODIBGEEmp = 0;
  FCNPJPrestador.clear();
  FCNPJTomador.clear();
  FNodeComplNFse = FNodeNFseList = nullptr;
  // N holds plain pointers into a loaded document. It is emptied together with FNodosFeitos,
  // otherwise ProcessaNota could take old elements for those of the current note.
  N = TNodos();
  FNodosFeitos = false;
  return true;
}

// ---- set-up

void TImportacaoNFSeAbrasfDBMgr::CriaDAONodos() {
  TImportacaoNFSeMGR::CriaDAONodos();
  SetXMLImportISS(new TXMLImportISSAbrasf(this));
}

// The order matters: CriaObjNFSePorCidade picks the parser by FCODIBGEEmp, so the city code is
// read first. Without a company row the code stays 0, which matches no entry of the parser table.
void TImportacaoNFSeAbrasfDBMgr::CriaDAONodosISS() {
  TImportacaoNFSeMGR::CriaDAONodosISS();
  FCODIBGEEmp = 0;
  if (FDAOEmpresaSQL && !FDAOEmpresaSQL->IsEmpty()) {
    FDAOEmpresaSQL->First();
    FCODIBGEEmp = FDAOEmpresaSQL->CampoInteiro("BDCODIBGE");
  }
  // The set-up may run again for another company; the former activity manager is released before
  // its pointer is replaced.
  delete FDAOAtivMunicipal;
  FDAOAtivMunicipal = TAtividadeMunicipalMGR::CreateMgr(this);
  CriaObjNFSePorCidade();
}

void TImportacaoNFSeAbrasfDBMgr::SetAggregatesISS() {
  // Belo Horizonte's complement rows are the base's aggregate of the entries (SetAggregates).
  TImportacaoNFSeMGR::SetAggregatesISS();
}

// FComParser becomes true at the very end, so each early return (no company, city not listed,
// parser not available) leaves the manager reading the files itself.
void TImportacaoNFSeAbrasfDBMgr::CriaObjNFSePorCidade() {
  FComParser = false;
  if (FCodEmp <= 0) return;
  const auto it = std::find_if(std::begin(cCidadesParserAbrasf), std::end(cCidadesParserAbrasf),
                               [this](const TCidadeParserAbrasf& c) { return c.IBGE == FCODIBGEEmp; });
  if (it == std::end(cCidadesParserAbrasf)) return;
  // Until the family's parser is installed the manager reads the files itself.
  // Porto Velho's parser is this manager's own (not a layout found by name).
  TObjNFSeImport* p = it->IBGE == 1100205 ? new TObjNFSeImport_PortoVelho(this) : CriaObjNFSeImport(it->Classe, this);
  // The cast gives null both for a parser that was not created and for one of another class. The
  // delete below covers both, as deleting a null pointer does nothing.
  auto* a = dynamic_cast<TObjNFSEImport_Abrasf*>(p);
  if (!a) {
    delete p;
    return;
  }
  // Porto Velho's parser gets a different set-up from the others: it is told to try the standard
  // Abrasf form, and the activity tag, the values of cancelled notes and the parent element are
  // left untouched.
  if (FCODIBGEEmp == 1100205) {
    a->SetTentar_Abrasf_Padrao(true);
  } else {
    a->SetTagAtividade("1");
    a->FValoresNotaCancelada = true;
    if (FCODIBGEEmp == 3539509) a->SetFNodeXMLPai("InfNfse");
  }
  a->FCodIBGE = FCODIBGEEmp;
  a->SetManterNRDocOriginal(true);
  // Item 1 of the option means dating by competence, the same test ProcessaNota makes. The parser
  // receives it as the text "1"; without the control, or with another item chosen, it receives
  // "0".
  const int wItem = FDtEmissaoPela && FDtEmissaoPela->ItemIndex() == 1 ? 1 : 0;
  a->SetTagDataNF(std::to_string(wItem));
  SetObjNFSeImport(a);
  FParserProprio = true;
  FComParser = true;
}

// ---- the file

// The files are loaded as they are (capture runs read texts; one city's files are edited first).
bool TImportacaoNFSeAbrasfDBMgr::LeArquivosXMLAdiante() const {
  // Must stay in step with the loading branches of ValidaArquivo: both exceptions here are the
  // cases in which the XML does not go straight from the file to the reader.
  return FTipoImportacaoAutomatica != tiaPulvo && FCODIBGEEmp != 4316907;
}

// Sets up all that GetDadosXML needs. A file with no XML, or without a note group, leaves with
// FRegistroOK false and never reaches the base's check.
void TImportacaoNFSeAbrasfDBMgr::ValidaArquivo(const std::string& prArquivo) {
  if (!FXMLImportISS) SetXMLImportISS(new TXMLImportISSAbrasf(this));
  TXMLImportISS& X = *FXMLImportISS;
  // The index of the previous file's document goes before anything else is loaded.
  X.LiberaIndice();
  X.Documento().SetIgnoreDecode(true);
  // These lists, pointers and cached documents describe the previous file's document. They are
  // dropped before the new one is loaded, so that an early return below leaves nothing pointing
  // into the old tree.
  FListaNFSe.clear();
  FNodeComplNFse = FNodeNFseList = nullptr;
  N = TNodos();
  FNodosFeitos = false;
  FCNPJPrestador.clear();
  FCNPJTomador.clear();
  // Swaps HTML line-break tags, in either letter case, for a space. Such a tag is never closed,
  // which well-formed XML does not allow.
  auto SemBr = [](std::string s) { return StringReplace(s, "<br>", " ", {rfReplaceAll, rfIgnoreCase}); };
  // In a capture run prArquivo carries the XML text itself and not a path, so nothing is opened
  // here.
  if (FTipoImportacaoAutomatica == tiaPulvo) {
    CarregaXMLDoc(FCODIBGEEmp == 4316907 ? SemBr(prArquivo) : prArquivo);
  } else if (FCODIBGEEmp == 4316907) {
    // Opened as binary so that the bytes reach the reader without line-end translation.
    std::ifstream f(prArquivo, std::ios::binary);
    if (!f) throw Exception("Arquivo não encontrado: " + prArquivo);
    std::ostringstream s;
    s << f.rdbuf();
    CarregaXMLDoc(SemBr(s.str()));
  } else {
    try {
      CarregaArquivoXML(X.Documento(), prArquivo);
    } catch (const ESemMarcacaoXML&) {
      // An empty file, or text that is no XML: refused by the run as a file of no note of the
      // layout (its reason first, in the run's words), not with the XML reader's own message.
      FRegistroOK = false;
      return;
    }
  }
  // A note's elements and some hundred values are asked of this document: by name, in its index.
  X.IndexaDocumento();
  // The note groups; the document stands above its root element.
  TXMLX_Node* R = X.Raiz();
  // Searches the whole document, by passing no parent. The names below are tried in turn and the
  // first that finds anything wins; results of two names are never merged.
  auto Lista = [&X](const char* n) { return X.ListaNodes(n, nullptr); };
  if (R && SameText(R->FTagName, "CompNfse")) {
    // One CompNfse root may hold several notes side by side, and then each InfNFSe becomes a group
    // of its own. With one or none, the CompNfse is the group, which keeps a cancellation element
    // placed beside the note within reach of SetNodosXML.
    FListaNFSe = X.ListaNodes("InfNFSe", R);
    if (FListaNFSe.size() <= 1) FListaNFSe = Lista("CompNfse");
  }
  if (FListaNFSe.empty()) FListaNFSe = Lista("CompNfse");
  if (FListaNFSe.empty()) FListaNFSe = Lista("tcCompNfse");
  if (FListaNFSe.empty()) FListaNFSe = Lista("ComplNfse");
  if (FListaNFSe.empty()) {
    if (R && SameText(R->FTagName, "ListaNfse"))
      FListaNFSe = X.ListaNodes("CompNfse", R);
    else
      FListaNFSe = Lista("InfNFSe");
  }
  if (FListaNFSe.empty()) {
    // Nothing of an Abrasf note in it: the file is not read.
    std::unique_ptr<TListaPK> k = GetObjPK();
    // The text is cut to 200 characters because in a capture run prArquivo is the whole XML and
    // would otherwise fill the message.
    GetInconsistenciasKVT()->Add_Recusa("Arquivo \"" + prArquivo.substr(0, 200) + "\" sem notas do modelo Abrasf: não foi importado.",
                                        k.get());
    FRegistroOK = false;
    return;
  }
  // The first group and its first note are resolved now, both to decide the file's company and to
  // spare ProcessaNota the same search later.
  FNodeComplNFse = FListaNFSe.front();
  const auto wNotas = X.ListaNodes("Nfse", FNodeComplNFse);
  FNodeNFseList = wNotas.empty() ? nullptr : wNotas.front();
  FDaListaNfse = FNodeNFseList != nullptr;
  SetNodosXML();
  // The company's side in the file: a note that names it as provider or taker, whichever note of
  // the file it is (a file of several notes may begin with another taker's); without one, the
  // first note's parties tell whose the file is.
  const std::string wEmpresa = CNPJEmpresa(true);
  // GetCNPJPrestador returns its cached value while there is one, so both caches are emptied
  // before the first note's parties are asked for.
  FCNPJPrestador.clear();
  FCNPJTomador.clear();
  const std::string wP = SoNumeros(GetCNPJPrestador()), wT = SoNumeros(GetCNPJTomador());
  // The provider is tested before the taker. If the first note has provider A and taker B, company
  // B gives FCNPJEmp = B; for a company C found in neither, the value is A, or B when the provider
  // has no document.
  if (!wP.empty() && wP == wEmpresa)
    FCNPJEmp = wP;
  else if (!wT.empty() && wT == wEmpresa)
    FCNPJEmp = wT;
  else
    FCNPJEmp = !wP.empty() ? wP : wT;
  // Reached with a mismatch when the first note does not name the company. The walk through the
  // other notes is made just in that case, as it resolves the elements of note after note.
  if (FCNPJEmp != wEmpresa && !wEmpresa.empty() && NotaDaEmpresaNoArquivo(wEmpresa)) FCNPJEmp = wEmpresa;
  // By now FCNPJEmp is settled and the first note's elements are resolved.
  TImportacaoNFSeMGR::ValidaArquivo(prArquivo);
}

// Moves the manager's current note through the file and stops at the first one naming prEmpresa as
// provider or taker. The position is saved at the start and put back at the end, because the
// reading continues from it. prEmpresa must be digits only, as it is compared with the result of
// SoNumeros.
bool TImportacaoNFSeAbrasfDBMgr::NotaDaEmpresaNoArquivo(const std::string& prEmpresa) {
  TXMLX_Node* const wGrupo = FNodeComplNFse;
  TXMLX_Node* const wNota = FNodeNFseList;
  const bool wDaLista = FDaListaNfse;
  bool w = false;
  for (TXMLX_Node* g : FListaNFSe) {
    std::vector<TXMLX_Node*> wNotas = FXMLImportISS->ListaNodes("Nfse", g);
    // A group without a Nfse element still counts as one note: the null entry makes the loop below
    // resolve it once, just as ProcessaGrupo does.
    if (wNotas.empty()) wNotas.push_back(nullptr);
    for (TXMLX_Node* n : wNotas) {
      FNodeComplNFse = g;
      FNodeNFseList = n;
      FDaListaNfse = n != nullptr;
      SetNodosXML();
      FCNPJPrestador.clear();
      FCNPJTomador.clear();
      w = SoNumeros(GetCNPJPrestador()) == prEmpresa || SoNumeros(GetCNPJTomador()) == prEmpresa;
      if (w) break;
    }
    if (w) break;
  }
  // The file's first note again, as the reading starts from it.
  FNodeComplNFse = wGrupo;
  FNodeNFseList = wNota;
  FDaListaNfse = wDaLista;
  // The elements are resolved again for the restored pair. ProcessaNota compares FNodosGrupo and
  // FNodosNota with the current pointers and would otherwise find the last visited note there. The
  // cached documents are emptied for the same reason.
  SetNodosXML();
  FCNPJPrestador.clear();
  FCNPJTomador.clear();
  return w;
}

// True when the note names somebody and none of the parties is the company. For company A, a note
// with provider B and no taker is another's; a note with no document at all is kept. Runs for
// clients, capture runs and a company without a document are not filtered.
bool TImportacaoNFSeAbrasfDBMgr::NotaDeOutraEmpresa() {
  const std::string wEmpresa = CNPJEmpresa(true);
  if (wEmpresa.empty() || FImportacaoClientes || FTipoImportacaoAutomatica == tiaPulvo) return false;
  const std::string wP = SoNumeros(GetCNPJPrestador()), wT = SoNumeros(GetCNPJTomador());
  return (!wP.empty() || !wT.empty()) && wP != wEmpresa && wT != wEmpresa;
}

// Without groups a single pass is made, and ProcessaGrupo works with whatever FNodeComplNFse
// holds. Otherwise each group becomes the current one in file order.
void TImportacaoNFSeAbrasfDBMgr::GetDadosXML() {
  TImportacaoNFSeMGR::GetDadosXML();
  if (FListaNFSe.empty()) {
    ProcessaGrupo();
    return;
  }
  const int wQtd = static_cast<int>(FListaNFSe.size());
  for (int i = 0; i < wQtd; ++i) {
    // The caches hold the previous group's parties. Left filled, GetCNPJPrestador would return the
    // earlier provider for this group's note.
    FCNPJPrestador.clear();
    FCNPJTomador.clear();
    if (FStatusProgresso) FStatusProgresso->setSecondaryStatusProgress((i + 1) * 100 / wQtd);
    FNodeComplNFse = FListaNFSe[static_cast<size_t>(i)];
    ProcessaGrupo();
  }
}

// A group may hold several Nfse elements, each read as its own note. With none, the null
// FNodeNFseList tells SetNodosXML to look for the note in the group itself, or in the whole
// document when there is no group either.
void TImportacaoNFSeAbrasfDBMgr::ProcessaGrupo() {
  std::vector<TXMLX_Node*> wNotas;
  if (FNodeComplNFse) wNotas = FXMLImportISS->ListaNodes("Nfse", FNodeComplNFse);
  if (wNotas.empty()) {
    FNodeNFseList = nullptr;
    FDaListaNfse = false;
    ProcessaNota();
    return;
  }
  for (TXMLX_Node* n : wNotas) {
    FNodeNFseList = n;
    FDaListaNfse = true;
    ProcessaNota();
  }
}

TDateTime TImportacaoNFSeAbrasfDBMgr::DataCompetencia(const std::string& prTexto) {
  const std::string c = Trim(prTexto);
  // A month ("202403", "2024-03": its first day) or a date, year first ("2024-03-15T00:00:00") or
  // day first ("15/03/2024"), by the one date reading (whatever the machine's date settings).
  try {
    // "202403" is completed to "20240301" before the common date reading.
    if (c.size() == 6) return leiaute_texto::DataCampo("Competencia", c + "01", fdAAAAMMDD);
    // "2024-03" is completed to "2024-03-01". The dash at the fifth position keeps other texts of
    // seven characters out of this branch.
    if (c.size() == 7 && c[4] == '-') return leiaute_texto::DataCampo("Competencia", c + "-01", fdAnoMesDia);
    if (c.size() > 2 && c[2] == '/') return leiaute_texto::DataCampo("Competencia", c, fdDiaMesAno);
    return leiaute_texto::DataCampo("Competencia", c, fdAnoMesDia);
  } catch (const ECampoArquivo&) {
    // Raised again under the field's own name and text, so the finding shows what the file held.
    // ProcessaNota catches it and refuses that single note.
    throw ECampoArquivo("Competencia", c, "Competência inválida: '" + c + "'");
  }
}

void TImportacaoNFSeAbrasfDBMgr::ProcessaNota() {
  TXMLImportISS& X = *FXMLImportISS;
  // The elements of the note the file check resolved already (the file's first) are not sought again.
  if (!FNodosFeitos || FNodosGrupo != FNodeComplNFse || FNodosNota != FNodeNFseList) SetNodosXML();
  // A note of the file that names the company neither as provider nor as taker is another
  // company's: not read for this one (the file is the company's by its other notes).
  if (NotaDeOutraEmpresa()) return;
  // The date rule is read for each note from the control; without the control the issue date is
  // used.
  const bool wCompetencia = FDtEmissaoPela && FDtEmissaoPela->ItemIndex() == 1;
  // A competence or date that is none refuses this note alone; the file's other notes are read.
  try {
    // The competence is looked for in the note, then in its declaration, and the issue date steps
    // in when both are blank. DataCompetencia is therefore never called with blank text.
    if (wCompetencia) {
      std::string c = X.GetStringXML("Competencia", N.InfNfse);
      if (Trim(c).empty() && N.Decl) c = X.GetStringXML("Competencia", N.InfDecl);
      FDataEmissao = !Trim(c).empty() ? DataCompetencia(c) : X.GetDataXML("DataEmissao", N.InfNfse);
    } else {
      FDataEmissao = X.GetDataXML("DataEmissao", N.InfNfse);
    }
    // For this city a filled date of the RPS replaces whatever was chosen above, a competence
    // included.
    if (FCODIBGEEmp == 4209102) {
      const TDateTime r = X.GetDataXML("DataEmissaoRps", N.InfNfse);
      if (r.Value > 0) FDataEmissao = r;
    }
  } catch (const ECampoArquivo& e) {
    AddNotaRecusada(e.what(), Trim(X.GetStringXML("Numero", N.InfNfse)));
    return;
  }
  // A note without issue date, or with a field that does not read (an amount, a rate, its number),
  // is refused alone with its number and reason: nothing of it is staged.
  if (FDataEmissao.Value <= 0) {
    AddNotaRecusada("Data não informada no campo DataEmissao", Trim(X.GetStringXML("Numero", N.InfNfse)));
    return;
  }
  // The date check reports through FRegistroOK. A date it turns down ends the note here, before a
  // row is opened.
  VerificaDataValida(FormatDateTime("yyyymmdd", FDataEmissao));
  if (!FRegistroOK) return;
  try {
    SetCampos();
  } catch (const ECampoArquivo& e) {
    // The failure may come after SetCampos has appended its row, as several amounts are read while
    // it is being filled. Cancel drops that half-filled row so that it cannot be stored with the
    // next note.
    FCdsFieldsImp->Cancel();
    AddNotaRecusada(e.what(), Trim(X.GetStringXML("Numero", N.InfNfse)));
    return;
  }
  // SetCampos also ends without a row when the note repeats one of this run; it signals that
  // through SetRegistroOK and not by raising.
  if (!FRegistroOK) return;
  // The last entry key before storing. Comparing it afterwards tells whether SetRegistroDAO wrote
  // a new entry; if the key did not change, the note keeps the value 0 in FListaNotas, which means
  // seen but not written.
  const int wAntes = FChaveUltimoLanc;
  SetRegistroDAO();
  // The entry written for the note: a later file of the run may bring it cancelled.
  if (FChaveUltimoLanc > 0 && FChaveUltimoLanc != wAntes) *FListaNotas.Insere(FNotaAtual).first = FChaveUltimoLanc;
  FFirstLanc = false;
}

// ---- the elements of a note

void TImportacaoNFSeAbrasfDBMgr::SetNodosXML() {
  // Fills N with the elements of the current note. Layouts place the same data in different spots,
  // so each element has a list of candidates and the first found stays; one that is found nowhere
  // stays null. The order counts: the provider search can discover the declaration, which the
  // taker and service searches then use.
  TImportacaoNFSeMGR::SetNodosXML();
  TXMLImportISS& X = *FXMLImportISS;
  // Reset here as well as in VerificaSubstituicao, which is not called when the note has no
  // InfNfse. The previous note's answer would otherwise stand.
  FNotaSubstituida = false;
  N = TNodos();
  TXMLX_Node* G = FNodeComplNFse;
  TXMLX_Node* L = FNodeNFseList;
  // Records which group and note N belongs to. ProcessaNota skips a new search when this pair is
  // still the current one.
  FNodosFeitos = true;
  FNodosGrupo = G;
  FNodosNota = L;
  // A search inside an element the note does not have finds nothing (never another note's element).
  auto S = [&X](const char* prNome, TXMLX_Node* prEm) -> TXMLX_Node* {
    return prEm ? X.PesquisaNode(prNome, prEm) : nullptr;
  };
  // Asks the element for a child by name, and a missing parent gives null. Nested calls can thus
  // follow a path such as Servico then Valores without a check at each step.
  auto C = [](TXMLX_Node* prEm, const char* prNome) -> TXMLX_Node* { return prEm ? prEm->GetChildByName(prNome) : nullptr; };
  TXMLX_Node* Nf = nullptr;
  if (G) {
    Nf = L ? L : S("Nfse", G);
    // The city's confirmation is sought within this group, under either of its two names. It later
    // takes precedence over the status fields in SetCampos.
    if (TXMLX_Node* c = S("NfseCancelamento", G)) {
      N.CancConfirmacao = S("Confirmacao", c);
      if (!N.CancConfirmacao) N.CancConfirmacao = S("ConfirmacaoCancelamento", c);
      if (N.CancConfirmacao) N.CancInfConfirmacao = S("InfConfirmacaoCancelamento", N.CancConfirmacao);
    }
  }
  // When there is no Nfse, the group may be the InfNfse itself. The whole document is searched
  // just when there is no group at all; a group lacking the element must not borrow another
  // note's.
  if (Nf)
    N.InfNfse = S("InfNfse", Nf);
  else
    N.InfNfse = G && G->FTagName == "InfNfse" ? G : (G ? nullptr : X.PesquisaNode("InfNfse", nullptr));
  if (!N.InfNfse && G && G->FTagName == "InfNfse") N.InfNfse = G;
  // Some files write the fields straight under Nfse with no InfNfse between; the Nfse then plays
  // that part.
  if (!N.InfNfse && L && L->FTagName == "Nfse") N.InfNfse = L;
  TXMLX_Node* I = N.InfNfse;
  if (I) {
    N.IdentificacaoRps = S("IdentificacaoRps", I);
    N.ValoresNfse = S("ValoresNfse", I);
    if (!N.ValoresNfse && C(I, "Servico")) N.ValoresNfse = C(C(I, "Servico"), "Valores");
    N.Decl = S("DeclaracaoPrestacaoServico", I);
    N.OrgaoGerador = S("OrgaoGerador", I);
    if (N.Decl) N.InfDecl = S("InfDeclaracaoPrestacaoServico", N.Decl);
    // A complete note can be nested once more inside the note's element. E is that inner InfNfse,
    // or null, and serves as a late source for provider and taker.
    TXMLX_Node* E = C(C(C(I, "CompNfse"), "Nfse"), "InfNfse");
    N.Prestador = S("PrestadorServico", I);
    if (!N.Prestador) N.Prestador = C(C(I, "Servico"), "PrestadorServico");
    if (!N.Prestador) N.Prestador = C(E, "PrestadorServico");
    if (!N.Prestador) N.Prestador = C(C(E, "Servico"), "PrestadorServico");
    if (!N.Prestador) N.Prestador = C(I, "Prestador");
    N.PrestadorAux = S("CpfCnpj", N.Prestador);
    if (!N.PrestadorAux) N.PrestadorAux = S("CpfCnpj", S("IdentificacaoPrestador", N.Prestador));
    N.Rps = N.InfDecl ? S("Rps", N.InfDecl) : S("Rps", I);
    // The declaration may sit inside the Rps element instead of beside it. Finding it here matters
    // beyond the provider, since the taker and the service below are also sought in N.InfDecl.
    if (!N.PrestadorAux && N.Rps && !N.InfDecl) {
      N.InfDecl = S("InfDeclaracaoPrestacaoServico", N.Rps);
      N.PrestadorAux = S("Prestador", N.InfDecl);
    }
    if (!N.PrestadorAux) N.PrestadorAux = S("Prestador", N.InfDecl);
    // When one of the two is missing, the provider found so far moves to PrestadorAux and the
    // declaration is asked for a new Prestador. The pair can then complement each other:
    // identification, address and contact below are sought in Prestador first and in PrestadorAux
    // next.
    if (!N.Prestador || !N.PrestadorAux) {
      N.PrestadorAux = N.Prestador;
      if (N.InfDecl) {
        N.Prestador = S("Prestador", N.InfDecl);
        if (!N.Prestador) N.Prestador = S("PrestadorServico", N.InfDecl);
        if (!N.Prestador) N.Prestador = S("DadosPrestador", N.InfDecl);
      }
      if (N.Decl && !N.Prestador) N.Prestador = S("Prestador", N.Decl);
    }
    N.Tomador = S("TomadorServico", I);
    VerificaSubstituicao();
    if (!N.Tomador) {
      if (N.InfDecl) {
        N.Tomador = S("Tomador", N.InfDecl);
        if (!N.Tomador) N.Tomador = S("TomadorServico", N.InfDecl);
      }
      if (N.Decl && !N.Tomador) N.Tomador = S("Tomador", N.Decl);
      if (!N.Tomador) N.Tomador = C(C(I, "Servico"), "TomadorServico");
      if (!N.Tomador) N.Tomador = C(E, "TomadorServico");
      if (!N.Tomador) N.Tomador = C(C(E, "Servico"), "TomadorServico");
      if (!N.Tomador && N.Prestador) N.Tomador = C(N.Prestador, "TomadorServico");
      if (!N.Tomador) N.Tomador = C(I, "Tomador");
    }
    N.Servico = S("Servico", I);
    if (!N.Servico && N.InfDecl) N.Servico = S("Servico", N.InfDecl);
    if (N.Servico) N.ItemServico = S("ItemServico", S("ListaItensServico", N.Servico));
  }
  // The cancellation of this note's group (of the whole document only when it has no groups).
  N.Cancelamento = G ? S("Cancelamento", G) : X.PesquisaNode("Cancelamento", nullptr);
  if (!N.Servico && N.Decl) N.Servico = S("Servico", N.Decl);
  if (N.Servico && !S("Valores", N.Servico)) {
    if (TXMLX_Node* t = S("tcDadosServico", N.Servico)) N.Servico = t;
  }
  // The amounts come from the service, or from the declaration when there is no service;
  // ValoresNfse is the last source. SetCampos uses N.ValoresNfse separately to fill in base, rate
  // and tax that are still zero.
  N.ServicoValores = N.Servico ? S("Valores", N.Servico) : S("Valores", N.Decl);
  if (!N.ServicoValores) N.ServicoValores = S("ValoresNfse", I);
  // Without a taker element its identification, address and contact are looked for in the
  // declaration as a whole.
  TXMLX_Node* T = N.Tomador ? N.Tomador : N.Decl;
  N.TomadorId = S("IdentificacaoTomador", T);
  N.TomadorEndereco = S("Endereco", T);
  N.TomadorContato = S("Contato", T);
  if (N.Prestador) {
    N.PrestadorId = S("IdentificacaoPrestador", N.Prestador);
    if (!N.PrestadorId) N.PrestadorId = S("IdentificacaoPrestador", N.PrestadorAux);
    if (!N.PrestadorId && FCODIBGEEmp == 4301636) N.PrestadorId = N.PrestadorAux;
    N.PrestadorEndereco = S("Endereco", N.Prestador);
    if (!N.PrestadorEndereco) N.PrestadorEndereco = S("Endereco", N.PrestadorAux);
    N.PrestadorContato = S("Contato", N.Prestador);
    if (!N.PrestadorContato) N.PrestadorContato = S("Contato", N.PrestadorAux);
    // Last resort: the provider element stands in for its own identification, so that DocumentoDe
    // can still look for the number there. It has to follow the searches above, as it ends them.
    if (!N.PrestadorId) N.PrestadorId = N.Prestador;
    if (!N.PrestadorEndereco) N.PrestadorEndereco = S("EnderecoPrestadorServico", I);
    if (!N.PrestadorContato) N.PrestadorContato = S("ContatoPrestadorServico", I);
  }
  if (N.PrestadorId) {
    N.PrestadorDoc = S("CpfCnpj", N.PrestadorId);
    if (!N.PrestadorDoc) N.PrestadorDoc = S("CnpjCpf", N.PrestadorId);
  }
  if (N.InfDecl && !N.PrestadorDoc) {
    if (TXMLX_Node* p = S("Prestador", N.InfDecl)) N.PrestadorDoc = S("CpfCnpj", p);
  }
  if (N.TomadorId) {
    N.TomadorDoc = S("CpfCnpj", N.TomadorId);
    if (!N.TomadorDoc) N.TomadorDoc = S("CnpjCpf", N.TomadorId);
  }
}

// Decides in which direction a replacement points. A replaced number equal to or above the note's
// own marks this note as the replaced one. A smaller number is an older note, noted in
// FNotasSubstituidas for SetDadosFinais. Example within one year: note 120 naming 100 lists 100
// for cancelling, while note 100 naming 120 is itself cancelled.
void TImportacaoNFSeAbrasfDBMgr::VerificaSubstituicao() {
  TXMLImportISS& X = *FXMLImportISS;
  FNotaSubstituida = false;
  if (!N.InfNfse) return;
  const std::string wNumero = Trim(X.GetStringXML("Numero", N.InfNfse));
  const std::string wSubst = Trim(X.GetStringXML("NfseSubstituida", N.InfNfse));
  if (wSubst.empty() || wSubst == "0") return;
  auto Ano = [](const std::string& s) { return InteiroAbrasf(s.substr(0, std::min<size_t>(4, s.size()))); };
  // Takes the sequence out of a long number made of a four-digit year and eleven digits:
  // "202400000000123" gives 123. Shorter text is used whole, and text that is no number gives 0.
  auto Num = [](const std::string& s) {
    std::string t = s.size() >= 15 ? s.substr(4, 11) : s;
    const size_t z = t.find_first_not_of('0');
    t = z == std::string::npos ? std::string("0") : t.substr(z);
    int64_t v = 0;
    return TryStrToInt64(t, v) ? v : 0;
  };
  // A long number carries its year; otherwise the first four characters of a date field give it.
  // "2024-03" yields 2024, whereas "15/03/2024" yields 0, an unknown year.
  const int wAnoSubst = wSubst.size() >= 15 ? Ano(wSubst) : Ano(Trim(X.GetStringXML("Competencia", N.InfNfse)));
  const int wAnoNota = wNumero.size() >= 15 ? Ano(wNumero) : Ano(Trim(X.GetStringXML("DataEmissao", N.InfNfse)));
  const int64_t wNumSubst = Num(wSubst), wNumNota = Num(wNumero);
  // Numbers are comparable when the years agree or one is unknown; otherwise the years decide.
  // Note 5 of 2024 naming 900 of 2023 compares 2023 with 2024, so 900 counts as the older note
  // although its number is larger.
  const bool wPorNumero = wAnoSubst == wAnoNota || wAnoSubst == 0 || wAnoNota == 0;
  const int64_t a = wPorNumero ? wNumSubst : wAnoSubst, b = wPorNumero ? wNumNota : wAnoNota;
  FNotaSubstituida = a >= 1 && b >= 1 && a >= b;
  if (!FNotaSubstituida && wNumSubst >= 1) {
    FNotasSubstituidas.push_back(std::to_string(wNumSubst));
    // With a known year the long form is listed too: 100 of 2024 gives "100" and
    // "202400000000100". SetDadosFinais looks for each and passes over the one that is not stored.
    if (wAnoSubst > 0) {
      std::string n = std::to_string(wNumSubst);
      FNotasSubstituidas.push_back(std::to_string(wAnoSubst) + std::string(n.size() < 11 ? 11 - n.size() : 0, '0') + n);
    }
  }
}

// ---- the row

std::string TImportacaoNFSeAbrasfDBMgr::DocumentoDe(TXMLX_Node* prNode) {
  TXMLImportISS& X = *FXMLImportISS;
  // The three names are tried in turn, each stripped of punctuation before the test, so an element
  // holding nothing but signs counts as empty.
  std::string w = SemSinaisAbrasf(X.GetStringXML("Cnpj", prNode));
  if (w.empty()) w = SemSinaisAbrasf(X.GetStringXML("Cpf", prNode));
  if (w.empty()) w = SemSinaisAbrasf(X.GetStringXML("documento", prNode));
  return w;
}

// Read once and kept until the field is cleared. Code that moves to another note must clear it
// after or before SetNodosXML, or the former provider is returned.
std::string TImportacaoNFSeAbrasfDBMgr::GetCNPJPrestador() {
  if (FCNPJPrestador.empty()) FCNPJPrestador = DocumentoDe(N.PrestadorDoc ? N.PrestadorDoc : N.PrestadorId);
  return FCNPJPrestador;
}

std::string TImportacaoNFSeAbrasfDBMgr::GetCNPJTomador() {
  // A note taken from a group's Nfse list is read afresh on each call, because GetDadosXML clears
  // the cache per group and the notes of one group may have different takers.
  if (FCNPJTomador.empty() || FDaListaNfse) {
    FCNPJTomador.clear();
    FCNPJTomador = DocumentoDe(N.TomadorDoc ? N.TomadorDoc : N.TomadorId);
  }
  return FCNPJTomador;
}

// Brings the code to the punctuated form used to search the activity table. "6201501" becomes
// "6201-5/01"; "111301" is first padded to "0111301" and becomes "0111-3/01". Digits beyond the
// seventh are dropped. Empty text and "0" pass unchanged, since both mean no code.
std::string TImportacaoNFSeAbrasfDBMgr::TrataCnae(const std::string& prCnae) {
  const std::string t = Trim(prCnae);
  if (t.empty() || t == "0") return t;
  std::string d = SoNumeros(t);
  if (d.size() > 7) d = d.substr(0, 7);
  if (d.size() < 7) d = std::string(7 - d.size(), '0') + d;
  return d.substr(0, 4) + "-" + d.substr(4, 1) + "/" + d.substr(5, 2);
}

// Reads the company row the query stands on now, whereas FCODIBGEEmp was fixed during set-up.
// SetCampos uses both, so a city rule must be tied to the right one. Without a company the result
// is 0.
int TImportacaoNFSeAbrasfDBMgr::CidadeRegistro() {
  return FDAOEmpresaSQL && !FDAOEmpresaSQL->IsEmpty() ? FDAOEmpresaSQL->CampoInteiro("BDCODIBGE") : 0;
}

int TImportacaoNFSeAbrasfDBMgr::UFRegistro() {
  return FDAOEmpresaSQL && !FDAOEmpresaSQL->IsEmpty() && FDAOEmpresaSQL->FindField("BDCODUF")
             ? FDAOEmpresaSQL->CampoInteiro("BDCODUF")
             : 0;
}

// Translates the file's service code and CNAE into the pair held for the city. The municipal code
// is the result and the CNAE goes out through prCnae. Without a table, a company or either code,
// the file's own service code is returned and prCnae is left alone.
std::string TImportacaoNFSeAbrasfDBMgr::GetAtividadeCodAtvmCnae(std::string& prCnae) {
  TXMLImportISS& X = *FXMLImportISS;
  std::string wCodigo = Trim(X.GetStringXML("ItemListaServico", N.Servico));
  std::string wCnae = Trim(X.GetStringXML("CodigoCnae", N.Servico));
  const bool wSemCodigo = wCodigo.empty() || wCodigo == "0", wSemCnae = wCnae.empty() || wCnae == "0";
  if (!FDAOAtivMunicipal || FCodEmp <= 0 || (wSemCodigo && wSemCnae)) return wCodigo;
  wCodigo = X.GetTratamentoCodATV(wCodigo);
  wCnae = TrataCnae(wCnae);
  const int wCidade = CidadeEmpresa();
  TAtividadeMunicipalMGR& A = *FDAOAtivMunicipal;
  // The table is loaded again just when the city changes, so the notes of a file share one load.
  if (!A.Carregado() || A.GetCidadeCarregada() != wCidade) A.Carrega(wCidade);
  // Searched by the values themselves: the file's texts never become part of a filter.
  bool wAchou = false;
  if (!wSemCodigo && !wSemCnae) wAchou = A.Localiza(wCidade, "BDCODMUNATVM;BDIDCNAE", {wCodigo, wCnae});
  else if (!wSemCodigo) wAchou = A.Localiza(wCidade, "BDCODMUNATVM", {wCodigo});
  else wAchou = A.Localiza(wCidade, "BDIDCNAE", {wCnae});
  // The pair was not found together, so the service code is tried alone and then the CNAE alone.
  if (!wAchou && !wSemCodigo && !wSemCnae)
    wAchou = A.Localiza(wCidade, "BDCODMUNATVM", {wCodigo}) || A.Localiza(wCidade, "BDIDCNAE", {wCnae});
  // An unknown activity returns empty text and not the file's code. SetCampos then goes on to its
  // other sources for the activity.
  if (!wAchou) {
    prCnae.clear();
    return {};
  }
  prCnae = A.CampoTexto("BDIDCNAE");
  return A.CampoTexto("BDCODMUNATVM");
}

// Completes city code, name and state of one party in the open row. prCodigo may be a number or a
// city name. A city that is not found leaves the row as it was.
void TImportacaoNFSeAbrasfDBMgr::SetNomeCidade(const char* prColCodigo, const char* prColNome, const char* prColUF,
                                               const std::string& prCodigo, const std::string& prUF) {
  TClientDataSet& d = *FCdsFieldsImp;
  TCidadeMGR* C = GetCidadeSql();
  const std::string c = Trim(prCodigo);
  if (!C || c.empty()) return;
  if (ApenasDigitos(c)) {
    // Nine digits at most are converted, which always fits an int. The second search uses the text
    // uncut.
    const Variant v(StrToIntDef(c.size() > 9 ? c.substr(0, 9) : c, 0));
    bool wAchou = C->SearchKey("BDCODIBGE", {v}) || C->SearchKey("BDCODDMS", {Variant(c)});
    // For this company city an unknown code is taken as the company's own city.
    if (!wAchou && FCODIBGEEmp == 2500601 && C->SearchKey("BDCODIBGE", {Variant(FCODIBGEEmp)})) wAchou = true;
    if (!wAchou) return;
    // SetCampos has already put the file's number in this column, so as a rule it stays and just
    // name and state are filled in. The table's code replaces it when the column is null or in the
    // two special cases tested here.
    if (d.Value(prColCodigo).IsNull() || d.Value(prColCodigo).AsString() == "2602902" || FCODIBGEEmp == 2500601)
      d.SetValue(prColCodigo, Variant(C->CampoInteiro("BDCODCID")));
    d.SetValue(prColNome, Variant(C->CampoTexto("BDNOMCID")));
    d.SetValue(prColUF, Variant(Trim(C->CampoTexto("BDSIGLAUF"))));
    return;
  }
  // A name is resolved with the help of the state. The column then holds 0, as InteiroAbrasf could
  // not read the name, and is overwritten without a test.
  const int wCod = TCidadeMGR::GetCodigoCidade(FDAOLancServ->Conexao(), 0, c, Trim(prUF));
  if (wCod > 0 && C->SearchKey("BDCODCID", {Variant(wCod)})) {
    d.SetValue(prColCodigo, Variant(wCod));
    d.SetValue(prColNome, Variant(C->CampoTexto("BDNOMCID")));
    d.SetValue(prColUF, Variant(Trim(C->CampoTexto("BDSIGLAUF"))));
  }
}

// Builds the row of the current note. Number, duplicate check, cities and main amounts come before
// Append, so most refusals open no row; other amounts are read later and may still raise with the
// row open, which ProcessaNota handles. FDataEmissao must already be set, as the cancellation
// dates fall back on it.
void TImportacaoNFSeAbrasfDBMgr::SetCampos() {
  TXMLImportISS& X = *FXMLImportISS;
  TClientDataSet& d = *FCdsFieldsImp;
  const int wCidade = FCODIBGEEmp, wCidReg = CidadeRegistro();
  auto Str = [&X](const char* n, TXMLX_Node* e) { return X.GetStringXML(n, e); };
  // An amount as the layout writes it (a decimal point, or a decimal comma with the thousands
  // point); text that is no amount, or a negative one, refuses the note.
  auto Moeda = [&X](const char* n, TXMLX_Node* e) {
    return LeValorCampo(n, e ? X.GetStringXML(n, e) : std::string(), cNumeroQualquerMilhar);
  };
  // 1. Number: digits, 15 at most.
  std::string wNumero = LeNumeroCampo("Numero", Str("Numero", N.InfNfse), 15);
  // Keeps the year and the last five digits: "202400000012345" becomes "202412345".
  if (wCidade == 4205902 && wNumero.size() == 15) wNumero = wNumero.substr(0, 4) + wNumero.substr(10, 5);
  // Drops the four leading digits and the zeros after them: "20240000123" becomes "123". A
  // remainder of zeros alone gives empty text.
  if (wCidade == 4208203 && wNumero.size() > 4) {
    const std::string r = wNumero.substr(4);
    const size_t z = r.find_first_not_of('0');
    wNumero = z == std::string::npos ? std::string() : r.substr(z);
  }
  // 8. Duplicates of the run (files read before included).
  const std::string wPrest = GetCNPJPrestador(), wTom = GetCNPJTomador();
  // Number, provider and taker together identify a note, so equal numbers of different providers
  // do not clash. The number is used after the city's shortening above, and both forms of it would
  // not match.
  const TChave128 wChave = TMapaChaves<int>::Texto(wNumero + "." + wPrest + "." + wTom);
  // The stored value is the entry this run wrote, or 0 for none. Four cases follow: cancelled with
  // an entry cancels it; valid without an entry is dropped silently; valid with an entry is
  // refused as repeated; cancelled without an entry falls through and is read as a new row.
  if (const int* wVista = FListaNotas.Procura(wChave)) {
    TDateTime wCanc;
    const bool wCancela = CancelamentoDaNota(wCanc);
    // The note again, now cancelled: the entry this run wrote for it is cancelled, as a stored one
    // would be. One the run did not write (stored already) goes on to the stored note's check.
    if (wCancela && *wVista > 0) {
      CancelaLancamentoDaCorrida(*wVista, wCanc);
      SetRegistroOK(false);
      return;
    }
    // The note again, not written by this run either (stored already, or left out for the finding
    // its first copy told): told once, by its first copy.
    if (!wCancela && *wVista == 0) {
      SetRegistroOK(false);
      return;
    }
    if (!wCancela || *wVista > 0) {
      std::unique_ptr<TListaPK> k = GetObjPK();
      GetInconsistenciasKVT()->Add_Recusa("O documento \"" + wNumero + "\" repetido no arquivo!", k.get());
      SetRegistroOK(false);
      return;
    }
  }
  // Entered before the row is built, so a note refused further down already counts as seen. The 0
  // stays until ProcessaNota replaces it with the entry's key.
  FListaNotas.Insere(wChave, 0);
  FNotaAtual = wChave;
  // 2. Regime.
  std::string wRegime = Str("RegimeEspecialTributacao", N.InfNfse);
  if (Trim(wRegime).empty() && N.InfDecl) wRegime = Str("RegimeEspecialTributacao", N.InfDecl);
  // 3. Service: activity, municipal code, note city, withheld flag.
  std::string wAtividade, wCnaeId, wCodTrib, wDMS, wCidNota, wRetido;
  if (N.Servico) {
    // This city's activity has four sources in order. Codes from the second and third are padded
    // to nine digits, "1701" becoming "000001701"; a code of nine zeros counts as missing and
    // leads to the next source.
    if (wCidade == 3146107) {
      wAtividade = Trim(Str("CodigoCnae", N.Servico));
      auto Pad = [](std::string s) {
        s = Trim(s);
        return s.empty() ? s : std::string(s.size() < 9 ? 9 - s.size() : 0, '0') + s;
      };
      if (wAtividade.empty()) wAtividade = Pad(Str("CodigoTributacaoMunicipio", N.Servico));
      if (wAtividade.empty() || wAtividade == "000000000") wAtividade = Pad(Str("CodigoMunicipio", N.Servico));
      if (wAtividade.empty() || wAtividade == "000000000") wAtividade = Trim(Str("ItemListaServico", N.Servico));
    } else if (wCidade == 5208707) {
      wAtividade = Trim(Str("CodigoTributacaoMunicipio", N.Servico));
      const std::string m = Trim(Str("CodigoMunicipio", N.Servico));
      // Derived from the municipality code by replacing what follows its first five digits:
      // "5208707" gives "5208700".
      wDMS = m.substr(0, std::min<size_t>(5, m.size())) + "00";
    } else if (wCidade == 4106902 || wCidade == 2500601) {
      wAtividade = GetAtividadeCodAtvmCnae(wCnaeId);
    } else {
      wAtividade = Trim(Str("ItemListaServico", N.Servico));
    }
    if (wCidade == 3543402) wCnaeId = Trim(Str("CodigoCnae", N.Servico));
    if (wAtividade.empty() && N.ItemServico) wAtividade = Trim(Str("ItemListaServico", N.ItemServico));
    wCodTrib = Trim(Str("CodigoTributacaoMunicipio", N.Servico));
    // Codes longer than six characters lose their punctuation and keep the last six digits:
    // "1.234.567" becomes "1234567" and then "234567". The length is tested again because removing
    // the signs may already be enough.
    if (wCodTrib.size() > 6 && (UFRegistro() == 19 || wCidReg == 3305109)) {
      wCodTrib = TString_KVT::GetTiraTodosSinais(wCodTrib);
      if (wCodTrib.size() > 6) wCodTrib = wCodTrib.substr(wCodTrib.size() - 6);
    }
    wCidNota = wCidade == 5208707 ? std::to_string(wCidade) : Trim(Str("CodigoMunicipio", N.Servico));
    wRetido = Trim(Str("IssRetido", N.Servico));
    if (wCidNota.empty() || wCidNota == "0") wCidNota = Trim(Str("MunicipioPrestacaoServico", N.Servico));
  }
  // 4. Fallbacks.
  if (wCidNota.empty() && wCidade == 3205200 && N.OrgaoGerador && UpperCase(Trim(Str("Uf", N.OrgaoGerador))) == "EX")
    wCidNota = "9999999";
  // The note's city falls back step by step: service, provider's address, declaration and finally
  // the company's own city, so the column is never left empty.
  if (wCidNota.empty()) wCidNota = Trim(Str("CodigoMunicipio", N.PrestadorEndereco));
  if (wRetido.empty()) wRetido = Trim(Str("IssRetido", N.ServicoValores));
  if (N.Decl) {
    if (wRetido.empty()) wRetido = Trim(Str("IssRetido", N.Decl));
    if (wCidNota.empty()) wCidNota = Trim(Str("CodigoMunicipio", N.Decl));
    if (wCidade != 3146107) {
      if (wAtividade.empty()) wAtividade = Trim(Str("ItemListaServico", N.Decl));
      if (wAtividade.empty()) wAtividade = Trim(Str("CodigoCnae", N.Decl));
    }
    if (wCodTrib.empty() || wCodTrib == "0") wCodTrib = Trim(Str("CodigoTributacaoMunicipio", N.Decl));
  }
  // 5. Amounts.
  Currency wBase, wAliq, wISS, wDesconto;
  if (N.ServicoValores) {
    wBase = Moeda("BaseCalculo", N.ServicoValores);
    wAliq = AliquotaPercentual("Aliquota", Moeda("Aliquota", N.ServicoValores), faCentesimosFracaoOuPercentual);
    wISS = Moeda("ValorIss", N.ServicoValores);
    if (wCidReg != 4119905) wDesconto = Moeda("DescontoIncondicionado", N.ServicoValores);
  }
  // The second source fills in just those of the three values that are still zero; an amount
  // already read from the service is kept.
  if (N.ValoresNfse) {
    if (wBase.Raw() <= 0) wBase = Moeda("BaseCalculo", N.ValoresNfse);
    if (wAliq.Raw() <= 0) wAliq = AliquotaPercentual("Aliquota", Moeda("Aliquota", N.ValoresNfse), faCentesimosFracaoOuPercentual);
    if (wISS.Raw() <= 0) wISS = Moeda("ValorIss", N.ValoresNfse);
  }
  // 6. Cities and states of the parties.
  auto CidadeParte = [&](TXMLX_Node* prEnd, std::string& prCid, std::string& prUF) {
    if (!prEnd) return;
    prCid = Trim(Str("CodigoMunicipio", prEnd));
    prUF = Trim(Str("Uf", prEnd));
    // A municipality code that is not numeric is exchanged for that of the issuing body, with its
    // state, so that the two stay consistent.
    if (!prCid.empty() && !ApenasDigitos(prCid) && N.OrgaoGerador && !Trim(Str("CodigoMunicipio", N.OrgaoGerador)).empty()) {
      prCid = Trim(Str("CodigoMunicipio", N.OrgaoGerador));
      prUF = Trim(Str("Uf", N.OrgaoGerador));
    }
    // The Cidade element may hold a name instead of a number. SetNomeCidade accepts both.
    if (prCid.empty() || prCid == "0") {
      prCid = Trim(Str("Cidade", prEnd));
      prUF = Trim(Str("Uf", prEnd));
    }
  };
  std::string wCidT, wUFT, wCidP, wUFP;
  CidadeParte(N.TomadorEndereco, wCidT, wUFT);
  CidadeParte(N.PrestadorEndereco, wCidP, wUFP);
  // Gives a party without a city that of the issuing body, and failing that the company's. After
  // this call the city is never empty or "0".
  auto Completa = [&](std::string& prCid, std::string& prUF) {
    if ((prCid.empty() || prCid == "0") && N.OrgaoGerador) {
      prCid = Trim(Str("CodigoMunicipio", N.OrgaoGerador));
      prUF = Trim(Str("Uf", N.OrgaoGerador));
    }
    if (prCid.empty() || prCid == "0") prCid = std::to_string(wCidade);
  };
  Completa(wCidT, wUFT);
  Completa(wCidP, wUFP);
  if (wCidNota.empty()) wCidNota = std::to_string(wCidade);
  // 7. Names and contacts.
  std::string wNomeT = Str("RazaoSocial", N.Tomador);
  if (Trim(wNomeT).empty() && N.Decl) wNomeT = Str("RazaoSocial", N.Decl);
  if (Trim(wNomeT).empty() && N.TomadorId) wNomeT = Str("RazaoSocial", N.TomadorId);
  if (Trim(wNomeT).empty() && N.Tomador) wNomeT = Str("NomeFantasia", N.Tomador);

  // 13. The row.
  d.Append();
  auto Poe = [&d](const TColunaCDS& c, const Variant& v) { d.SetValue(c, v); };
  auto PoeTexto = [&d](const TColunaCDS& c, const std::string& v) { d.SetValue(c, Variant(v)); };
  Poe("bdDTEMISSAO"_cds, Variant(FDataEmissao));
  PoeTexto("bdNRDOCINI"_cds, wNumero);
  PoeTexto("bdNRDOCFIM"_cds, wNumero);
  PoeTexto("bdCHAVENFE"_cds, Str("CodigoVerificacao", N.InfNfse));
  // The column holds the file's value plus one: "1" is stored as 2. A missing regime leaves the
  // column unset, which differs from a "0" in the file, stored as 1.
  if (!Trim(wRegime).empty()) Poe("bdCODREGESPT"_cds, Variant(InteiroAbrasf(wRegime) + 1));
  PoeTexto("bdSERIE"_cds, FSerie ? Trim(FSerie->Text()).substr(0, 5) : std::string());
  Currency wServicos = Moeda("ValorServicos", N.ServicoValores);
  PoeTexto("bdCODATIV"_cds, wCidReg == 3114105 ? wAtividade : X.GetTratamentoCodATV(wAtividade));
  PoeTexto("bdIDCNAE"_cds, wCidade == 4106902 || wCidade == 3543402 ? wCnaeId : wAtividade);
  PoeTexto("bdCODTRIBMUN"_cds, X.GetTratamentoCodATV(wCodTrib));
  if (!wDMS.empty()) PoeTexto("BDCODDMS"_cds, wDMS.substr(0, 8));
  PoeTexto("bdCODIBGECIDNOTA"_cds, wCidNota.substr(0, std::min<size_t>(10, wCidNota.size())));
  Poe("bdACREDEDUCOES"_cds, Variant(Moeda("ValorDeducoes", N.ServicoValores)));
  Poe("bdVLRIR"_cds, Variant(Moeda("ValorIr", N.ServicoValores)));
  Poe("bdBASEISS"_cds, Variant(wBase));
  Poe("bdALIQISS"_cds, Variant(wAliq));
  Poe("bdVLRISS"_cds, Variant(wISS));
  Poe("BDVLROUTRASRET"_cds, Variant(Moeda("OutrasRetencoes", N.ServicoValores)));
  // 14. ISS withheld.
  Currency wRetISS;
  // wRetido may hold a flag or an amount; a decimal point tells them apart. "12.50" is taken as
  // the amount withheld. A flag such as "1" takes ValorIssRetido, or the full ISS when that is
  // zero: with an ISS of 50.00 and no withheld amount, 50.00 is stored. "N", "2" and empty text
  // mean nothing withheld.
  const bool wPonto = wRetido.find('.') != std::string::npos;
  if (!wRetido.empty() && wRetido != "N" && wRetido != "2" && !wPonto) {
    const Currency v = Moeda("ValorIssRetido", N.ServicoValores);
    wRetISS = v.Raw() > 0 ? v : wISS;
  } else if (!wPonto) {
    wRetISS = wCidade == 2500601 ? Moeda("ValorIssRetido", N.ServicoValores) : Currency();
  } else {
    wRetISS = X.GetTratamentoValor(wRetido);
  }
  // This city accepts no flag but "1", so whatever was worked out above for another value is
  // discarded.
  if (wCidReg == 4301636 && wRetido != "1") wRetISS = Currency();
  Poe("bdVLRRETISS"_cds, Variant(wRetISS));
  Poe("BDDESCONTO"_cds, Variant(wDesconto));
  // The service value is stored net of the unconditional discount: 1000.00 with a discount of
  // 100.00 gives 900.00, with the 100.00 also in its own column.
  if (wDesconto.Raw() > 0) wServicos = wServicos - wDesconto;
  Poe("bdVLRSERV"_cds, Variant(wServicos));
  Poe("BDVLRRETPIS"_cds, Variant(Moeda("ValorPis", N.ServicoValores)));
  Poe("BDVLRRETCOFINS"_cds, Variant(Moeda("ValorCofins", N.ServicoValores)));
  Poe("BDVLRRETCSOCIAL"_cds, Variant(Moeda("ValorCsll", N.ServicoValores)));
  Poe("bdVLRINSS"_cds, Variant(Moeda("ValorInss", N.ServicoValores)));
  // 15. Record city 4119905: only the withholdings the file marks as withheld.
  if (wCidReg == 4119905) {
    // Overwrites columns filled above, so it must stay after them. A flag other than 1 sets the
    // amount to zero.
    auto Retido = [&](const char* prFlag, const char* prValor, const TColunaCDS& prCol) {
      Poe(prCol, Variant(X.GetIntegerXML(prFlag, N.ServicoValores) == 1 ? Moeda(prValor, N.ServicoValores) : Currency()));
    };
    Retido("RetidoPis", "ValorPis", "BDVLRRETPIS"_cds);
    Retido("RetidoCofins", "ValorCofins", "BDVLRRETCOFINS"_cds);
    Retido("RetidoIr", "ValorIr", "bdVLRIR"_cds);
    Retido("RetidoCsll", "ValorCsll", "BDVLRRETCSOCIAL"_cds);
    Retido("RetidoInss", "ValorInss", "bdVLRINSS"_cds);
    if (X.GetIntegerXML("IssRetido", N.Servico) == 1) {
      Currency v = Moeda("ValorISSRetido", N.ServicoValores);
      if (v.Raw() <= 0) v = Moeda("ValorISSRetido", N.Servico);
      // When no positive amount is found in either place, the value worked out in step 14 remains.
      if (v.Raw() > 0) Poe("bdVLRRETISS"_cds, Variant(v));
    } else {
      Poe("bdVLRRETISS"_cds, Variant(Currency()));
    }
  }
  // Provider.
  PoeTexto("bdCGCP"_cds, wPrest);
  Poe("bdTIPOCGCP"_cds, Variant(TipoDocAbrasf(wPrest)));
  std::string wNomeP = Str("RazaoSocial", N.Prestador);
  if (Trim(wNomeP).empty()) wNomeP = Str("NomeFantasia", N.Prestador);
  if (Trim(wNomeP).empty() && N.PrestadorAux) wNomeP = Str("RazaoSocial", N.PrestadorAux);
  PoeTexto("bdRAZAOSOCIALP"_cds, wNomeP);
  PoeTexto("bdIMP"_cds, Str("InscricaoMunicipal", N.PrestadorId));
  if (N.PrestadorEndereco) {
    PoeTexto("bdENDERECOP"_cds, Str("Endereco", N.PrestadorEndereco));
    PoeTexto("bdNUMEROP"_cds, Str("Numero", N.PrestadorEndereco));
    PoeTexto("bdCOMPLP"_cds, Str("Complemento", N.PrestadorEndereco));
    PoeTexto("bdBAIRROP"_cds, Str("Bairro", N.PrestadorEndereco));
    PoeTexto("bdCEPP"_cds, Str("Cep", N.PrestadorEndereco));
    if (UpperCase(Trim(Str("Uf", N.PrestadorEndereco))) == "EX") PoeTexto("bdUFP"_cds, "EX");
  }
  // The number goes in before the call on purpose: SetNomeCidade looks at this column to decide
  // whether to replace it.
  Poe("bdCODCIDP"_cds, Variant(InteiroAbrasf(wCidP)));
  SetNomeCidade("bdCODCIDP", "bdNOMCIDP", "bdUFP", wCidP, wUFP);
  if (N.PrestadorContato) {
    PoeTexto("bdEMAILP"_cds, Str("Email", N.PrestadorContato));
    PoeTexto("bdFONEP"_cds, Str("Telefone", N.PrestadorContato));
  }
  // 16. Taker.
  const bool wTomadorEX = N.TomadorEndereco && UpperCase(Trim(Str("Uf", N.TomadorEndereco))) == "EX";
  PoeTexto("bdCGCT"_cds, wTom);
  if (!wTom.empty()) {
    Poe("bdTIPOCGCT"_cds, Variant(TipoDocAbrasf(wTom)));
    PoeTexto("bdRAZAOSOCIALT"_cds, wNomeT);
    if (N.TomadorId) PoeTexto("bdIMT"_cds, Str("InscricaoMunicipal", N.TomadorId));
    if (N.TomadorEndereco) {
      PoeTexto("bdENDERECOT"_cds, Str("Endereco", N.TomadorEndereco));
      PoeTexto("bdNUMEROT"_cds, Str("Numero", N.TomadorEndereco));
      PoeTexto("bdCOMPLT"_cds, Str("Complemento", N.TomadorEndereco));
      PoeTexto("bdBAIRROT"_cds, Str("Bairro", N.TomadorEndereco));
    }
    Poe("bdCODCIDT"_cds, Variant(InteiroAbrasf(wCidT)));
    SetNomeCidade("bdCODCIDT", "bdNOMCIDT", "bdUFT", wCidT, wUFT);
    if (N.TomadorEndereco) {
      // The foreign mark is written just when the city search left the state empty, so a state
      // found there is not overwritten.
      if ((d.Value("bdUFT"_cds).IsNull() || Trim(d.Value("bdUFT"_cds).AsString()).empty()) && wTomadorEX) PoeTexto("bdUFT"_cds, "EX");
      PoeTexto("bdCEPT"_cds, Str("Cep", N.TomadorEndereco));
    }
    if (N.TomadorContato) {
      PoeTexto("bdEMAILT"_cds, Str("Email", N.TomadorContato));
      PoeTexto("bdFONET"_cds, Str("Telefone", N.TomadorContato));
    }
  } else if (FParticipanteTela && FParticipanteTela->GetCodigo() > 0 && N.TomadorEndereco && !wTomadorEX) {
    // The note has an address in the country but no document for its taker, so document and state
    // come from the participant chosen for the run.
    if (TDAOFactory* p = FParticipanteTela->GetDaoFactory(); p && !p->IsEmpty()) {
      const std::string c = SoNumeros(p->CampoTexto("BDCGCTER"));
      PoeTexto("bdCGCT"_cds, c);
      if (p->FindField("BDSIGLAUF")) PoeTexto("bdUFT"_cds, Trim(p->CampoTexto("BDSIGLAUF")));
      Poe("bdTIPOCGCT"_cds, Variant(TipoDocAbrasf(c)));
    }
  } else {
    PoeTexto("bdRAZAOSOCIALT"_cds, wNomeT);
    if (wTomadorEX) PoeTexto("bdUFT"_cds, "EX");
  }
  Poe("bdCODTIPO"_cds, Variant(130));
  const std::string wNat = Trim(Str("NaturezaOperacao", N.InfNfse));
  if (!wNat.empty()) Poe("bdCODNATOPSER"_cds, Variant(InteiroAbrasf(wNat)));
  // 17. Situation.
  TDateTime wCanc;
  const bool wCancelada = CancelamentoDaNota(wCanc);
  // The sources of the situation have a fixed precedence: the city's confirmation, then a
  // replacement by a later note, then status fields. A replaced note takes its own issue date as
  // the cancellation date, as it carries no other.
  if (N.CancConfirmacao) {
    if (wCancelada) {
      Poe("bdCODSITNF"_cds, Variant(2));
      Poe("bdDATACANC"_cds, Variant(wCanc));
      PoeTexto("bdTIPONF"_cds, "2");
    }
  } else if (FNotaSubstituida) {
    Poe("bdCODSITNF"_cds, Variant(2));
    Poe("bdDATACANC"_cds, Variant(FDataEmissao));
    PoeTexto("bdTIPONF"_cds, "2");
  } else if (wCancelada) {
    PoeTexto("bdTIPONF"_cds, "2");
    Poe("bdCODSITNF"_cds, Variant(2));
    Poe("bdDATACANC"_cds, Variant(wCanc));
  } else {
    PoeTexto("bdTIPONF"_cds, "1");
  }
  d.Post();
}

// Tells whether the note is cancelled and since when; prData is not touched when the answer is
// false. SetCampos calls it twice, for a repeated note and for the situation, so it must change
// nothing in the manager.
bool TImportacaoNFSeAbrasfDBMgr::CancelamentoDaNota(TDateTime& prData) {
  TXMLImportISS& X = *FXMLImportISS;
  if (N.CancConfirmacao) {
    const TDateTime wCanc = X.GetDataXML("DataHoraCancelamento", N.CancConfirmacao);
    // A cancellation the city refused (no date) cancels nothing.
    if (N.CancInfConfirmacao && UpperCase(Trim(X.GetStringXML("Sucesso", N.CancInfConfirmacao))) == "FALSE" &&
        wCanc.Value <= 0)
      return false;
    // The presence of the element, not its value, chooses which of the two dates is used.
    prData = X.PesquisaNode("DataHoraCancelamento", N.CancConfirmacao) ? wCanc
                                                                       : X.GetDataXML("DataHora", N.CancConfirmacao);
    return true;
  }
  // Without the group's confirmation, either a confirmation inside Cancelamento or a status of 2
  // in one of the places below is enough.
  TXMLX_Node* wConf = N.Cancelamento ? X.PesquisaNode("ConfirmacaoCancelamento", N.Cancelamento) : nullptr;
  // The note's status element is "StatusNfse" (2: cancelled), as the parsers of the layout read
  // it; "tsStatusNfse", the name of its type, is still taken.
  if (X.GetIntegerXML("Status", N.Rps) != 2 && X.GetIntegerXML("Status", N.IdentificacaoRps) != 2 &&
      X.GetIntegerXML("tsStatusNfse", N.InfNfse) != 2 && X.GetIntegerXML("StatusNfse", N.InfNfse) != 2 && !wConf)
    return false;
  prData = FDataEmissao;
  // A valid date in the confirmation replaces the issue date. A cancellation known from the status
  // alone keeps the issue date.
  if (wConf) {
    const TDateTime h = X.GetDataXML("DataHora", wConf);
    if (h.Value > 0) prData = h;
  }
  return true;
}

// ---- after each entry and at the end

void TImportacaoNFSeAbrasfDBMgr::SetDadosISS() {
  TImportacaoNFSeMGR::SetDadosISS();
  // Belo Horizonte's complement row is written with the item (the base's layout road).
}

std::string TImportacaoNFSeAbrasfDBMgr::GetTipoNF(const std::string& prTipo) {
  if (FCODIBGEEmp == 2408102 && (Trim(prTipo) == "1" || Trim(prTipo) == "2")) return "N";
  return prTipo;
}

// Cancels the entries of older notes that notes of this run replace. It belongs at the end because
// the replaced note may itself arrive in a later file than its replacement.
void TImportacaoNFSeAbrasfDBMgr::SetDadosFinais() {
  // Taken before the base call, so that the flag's earlier value decides whether the work below is
  // still to be done.
  const bool wFeitos = FDadosFinaisFeitos;
  TImportacaoNFSeMGR::SetDadosFinais();
  if (wFeitos || !FDAOLancServ || !FDAOLancServItens) return;
  // Notes replaced by notes of this run: cancelled, with their values zeroed.
  for (const std::string& c : FNotasSubstituidas) {
    int64_t wNumero = 0;
    if (!TryStrToInt64(c, wNumero)) continue;
    {
      TTextoSQL w("BDNUMDOCINI = ");
      w.Literal(std::to_string(wNumero));
      RecuperaServicos(w);
    }
    // Numbers without a stored entry are passed over; this is normal, since one note may be listed
    // in a short and a long form.
    if (!FDAOLancServ->SearchKey("BDNUMDOCINI", {Variant(wNumero)})) continue;
    // Company and key are kept to pick out the entry's items below, as the item dataset may hold
    // those of other entries too.
    const int wChave = FDAOLancServ->CampoInteiro("BDCHAVE"), wEmp = FDAOLancServ->CampoInteiro("BDCODEMP");
    FDAOLancServ->Edit();
    FDAOLancServ->FieldByName("BDCODSITNF").SetAsInteger(2);
    FDAOLancServ->FieldByName("BDVALORNOTA").SetAsCurrency(Currency());
    FDAOLancServ->FieldByName("BDDESCONTONOTA").SetAsCurrency(Currency());
    FDAOLancServ->Post();
    for (FDAOLancServItens->First(); !FDAOLancServItens->Eof(); FDAOLancServItens->Next()) {
      if (FDAOLancServItens->CampoInteiro("BDCODEMP") != wEmp || FDAOLancServItens->CampoInteiro("BDCHAVE") != wChave)
        continue;
      FDAOLancServItens->Edit();
      for (const char* f : {"BDVLRCONTAB", "BDDESCONTO", "BDALIQREDBCISSSER", "BDBCISSSER", "BDALIQREDISSSER",
                            "BDVLRISSSER", "BDISENTASISSSER", "BDOUTRASISSSER", "BDBCIRSER", "BDALIQIRSER", "BDVLRIRSER",
                            "BDACREDEDUIRSER", "BDACRECFINSER", "BDVLRPIS", "BDVLRCOFINS"})
        if (FDAOLancServItens->FindField(f)) FDAOLancServItens->FieldByName(f).SetAsCurrency(Currency());
      FDAOLancServItens->Post();
    }
  }
  // Emptied once handled, so that a further call finds nothing to cancel again.
  FNotasSubstituidas.clear();
}

// Makes the layout managers creatable by class name: two are registered here directly and the rest
// through the functions of their own units.
void RegistraGerentesLeiauteNFSe() {
  TClassRegistry::RegisterClass(TImportacaoNFSeAbrasfDBMgr::StaticClassName(),
                                [](TComponent* prOwner) -> TComponent* { return TImportacaoNFSeAbrasfDBMgr::CreateMgr(prOwner); });
  RegistraGerentesLeiauteProprio();
  RegistraGerentesNFSeFinos();
  RegistraGerentesLeiauteTexto();
  TClassRegistry::RegisterClass(TImportacaoNFSeSimplISSDBMgr::StaticClassName(), [](TComponent* prOwner) -> TComponent* {
    return TImportacaoNFSeSimplISSDBMgr::CreateMgr(prOwner);
  });
}

namespace uImportacaoNFSeAbrasfDBMgr_ {
// Its initialiser runs the registration during static initialisation; the comma expression just
// supplies the value. The order relative to statics of other source files is not fixed by the
// language, so the registration must not depend on them.
const bool gRegistro = (RegistraGerentesLeiauteNFSe(), true);
}  // namespace uImportacaoNFSeAbrasfDBMgr_

}  // namespace escrita
