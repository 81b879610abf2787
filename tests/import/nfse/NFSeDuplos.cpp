#include "NFSeDuplos.h"

#include "entries/headers/uLancamentoServicoDB.h"
#include "import/framework/uImportacaoItemLancamentoServico.h"
#include "import/framework/uImportacaoLancamentoServico.h"
#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "import/nfse/uImportacaoNFSe.h"
#include "import/nfse/uImportacaoNFSeAbrasfDBMgr.h"
#include "import/nfse/uImportacaoNFSeFinos.h"
#include "import/nfse/parsers/uObjNFSeImport_Opcoes.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/ClientDataSet.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"

#include <functional>
#include <map>
#include "platform/rtl/SysUtils.h"

namespace escrita::teste {

// Built on first use and shared by the whole process, which lets objects created through the class
// registry reach it without being handed a pointer.
TRegistroNFSe& RegistroNFSe() {
  static TRegistroNFSe r;
  return r;
}

// Assigns defaults into the same object, so a reference obtained earlier stays valid and sees the
// emptied record.
void LimpaRegistroNFSe() { RegistroNFSe() = TRegistroNFSe(); }

// The date stays text here and is converted with StrToDate when the note is written, so it must be
// in a form that accepts. The CNPJ may carry punctuation, which is stripped at that same point.
TNF_SERV NotaTomada(const std::string& prNumero, const std::string& prData, Currency prValor, const std::string& prCNPJ) {
  TNF_SERV n;
  n.wNrDocInicial = prNumero;
  n.wDtEmissao = prData;
  n.wVlrContabil = prValor;
  n.wFornecedor = prCNPJ;
  n.wESpecie = "NFSE";
  n.wSerie = "A";
  n.wTipoLancSP = "R";
  return n;
}

// Copies the settings the parser received into the record, then answers whatever validity the test
// chose. A later call overwrites them, so after several files only the last parser's values
// remain.
bool TParserNFSeFalso::fValidaArquivo() {
  TRegistroNFSe& r = RegistroNFSe();
  r.Caminho = FCaminho;
  r.PeriodoIni = FPeriodoIni;
  r.PeriodoFim = FPeriodoFim;
  r.EmpresaParser = FCodEmpresa;
  r.LayoutParser = FCodLayoutNFSe;
  r.CNPJParser = FCNPJEmpresa;
  r.PercIRParser = FPercIR;
  r.IMParser = FEmpIM;
  r.DescontoParser = FImpDescNFSE;
  return r.ArquivoValido;
}

void PreencheDoRegistroNFSe(const std::string& prCaminho, TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas,
                            TListaCancelamentosNFSe& prCancelamentos) {
  const auto& r = RegistroNFSe();
  for (const auto& [d, p] : r.PessoasDoParser) prPessoas.Obtem(d) = p;
  for (const auto& [k, c] : r.CancelamentosDoParser) prCancelamentos.Obtem(k) = c;
  // Notes listed for this path replace the general list and are not added to it. A path listed
  // with no notes therefore yields none, while an unlisted path falls back to NotasDoParser.
  auto it = r.NotasPorCaminho.find(prCaminho);
  for (const TNF_SERV& n : it != r.NotasPorCaminho.end() ? it->second : r.NotasDoParser)
    prNotas.Obtem(std::to_string(prNotas.Count() + 1)) = n;
}

void TParserNFSeFalso::ExtrairDados(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas,
                                    TListaNotasNFSe& /*prCanceladas*/) {
  PreencheDoRegistroNFSe(FCaminho, prNotas, prPessoas, FListaChavesCanc);
}

namespace NFSeDuplos_ {

// The fake derives from TBase, so code that casts a parser to its layout's own class still finds
// it. The name is captured by value because the factory runs long after this call has returned.
template <class TBase>
void RegistraFalso(const std::string& prNome) {
  TClassRegistry::RegisterClass(prNome, [prNome](TComponent* prOwner) -> TComponent* {
    auto* p = new TParserLeiauteFalso<TBase>(prOwner);
    p->FNomeRegistrado = prNome;
    return p;
  });
}

// Null when p is not the fake built on exactly this base. Otherwise the pointer refers to a field
// of p and is valid only as long as p is.
template <class TBase>
const std::string* NomeDe(const TObjNFSeImport* p) {
  auto* f = dynamic_cast<const TParserLeiauteFalso<TBase>*>(p);
  return f ? &f->FNomeRegistrado : nullptr;
}

// The built readers a fake may stand in for, each with the registration that puts it back.
const std::map<std::string, std::function<void()>>& LeitoresReais() {
  // Looked up by exact spelling, including the NFSe and NFSE variants. A registered reader missing
  // from this map is never replaced, since there would be no way to put it back.
  static const std::map<std::string, std::function<void()>> w = {
      {"TObjNFSeImport_DSFNET", [] { RegisterComponentClass<TObjNFSeImport_DSFNET>(); }},
      {"TObjNFSeImport_NotaControl", [] { RegisterComponentClass<TObjNFSeImport_NotaControl>(); }},
      {"TObjNFSeImport_SIGISS", [] { RegisterComponentClass<TObjNFSeImport_SIGISS>(); }},
      {"TObjNFSeImport_ISSFloripa", [] { RegisterComponentClass<TObjNFSeImport_ISSFloripa>(); }},
      {"TObjNFSeImport_Siap", [] { RegisterComponentClass<TObjNFSeImport_Siap>(); }},
      {"TObjNFSEImport_Thema", [] { RegisterComponentClass<TObjNFSEImport_Thema>(); }}};
  return w;
}

}  // namespace NFSeDuplos_

// Each base makes a distinct fake type, so they are tried one by one. A real parser, or null,
// gives an empty string.
std::string NomeParserFalso(const TObjNFSeImport* p) {
  using namespace NFSeDuplos_;
  for (const std::string* n :
       {NomeDe<TObjNFSeImport>(p), NomeDe<TObjNFSeImport_NotaControl>(p), NomeDe<TObjNFSEImport_Barueri>(p),
        NomeDe<TObjNFSEImport_Indaiatuba>(p), NomeDe<TObjNFSeImport_Siap>(p), NomeDe<TObjNFSEImport_EGOVERNE>(p),
        NomeDe<TObjNFSeImport_SIGISS>(p), NomeDe<TObjNFSEImport_Thema>(p), NomeDe<TObjNFSeImport_DEISS>(p),
        NomeDe<TObjNFSeImport_Publica>(p), NomeDe<TObjNFSeImport_UneCont>(p), NomeDe<TObjNFSeImport_ESiat>(p),
        NomeDe<TObjNFSeImport_DSFNET>(p), NomeDe<TObjNFSeImport_ISSFloripa>(p)})
    if (n) return *n;
  return {};
}

TParsersLeiautesFalsos::TParsersLeiautesFalsos(bool prTambemLeitores) {
  using namespace NFSeDuplos_;
  std::vector<std::string> wNomes;
  for (const TLeiauteNFSeFino& l : LeiautesNFSeFinos()) wNomes.push_back(l.Parser);
  for (const char* n : {"TObjNFSEImport_Thema", "TObjNFSeImport_ISSFloripa", "TObjNFSeImport_DSFNET"}) wNomes.push_back(n);
  for (const std::string& n : wNomes) {
    // A name already taken is left alone unless the caller asked for readers to be replaced too
    // and LeitoresReais can restore it. Those replaced are remembered for the destructor.
    if (TClassRegistry::IsRegistered(n)) {
      if (!prTambemLeitores || !LeitoresReais().count(n)) continue;
      FLeitoresTrocados.push_back(n);
    }
    // Upper case is used only to choose the base, because the spellings differ in case. The
    // registration itself keeps the name as the layout table writes it.
    const std::string u = UpperCase(n);
    if (u == "TOBJNFSEIMPORT_NOTACONTROL") RegistraFalso<TObjNFSeImport_NotaControl>(n);
    else if (u == "TOBJNFSEIMPORT_BARUERI") RegistraFalso<TObjNFSEImport_Barueri>(n);
    else if (u == "TOBJNFSEIMPORT_INDAIATUBA") RegistraFalso<TObjNFSEImport_Indaiatuba>(n);
    else if (u == "TOBJNFSEIMPORT_SIAP") RegistraFalso<TObjNFSeImport_Siap>(n);
    else if (u == "TOBJNFSEIMPORT_EGOVERNE") RegistraFalso<TObjNFSEImport_EGOVERNE>(n);
    else if (u == "TOBJNFSEIMPORT_SIGISS") RegistraFalso<TObjNFSeImport_SIGISS>(n);
    else if (u == "TOBJNFSEIMPORT_THEMA") RegistraFalso<TObjNFSEImport_Thema>(n);
    else if (u == "TOBJNFSEIMPORT_DEISS") RegistraFalso<TObjNFSeImport_DEISS>(n);
    else if (u == "TOBJNFSEIMPORT_PUBLICA") RegistraFalso<TObjNFSeImport_Publica>(n);
    else if (u == "TOBJNFSEIMPORT_UNECONT") RegistraFalso<TObjNFSeImport_UneCont>(n);
    else if (u == "TOBJNFSEIMPORT_ESIAT") RegistraFalso<TObjNFSeImport_ESiat>(n);
    else if (u == "TOBJNFSEIMPORT_DSFNET") RegistraFalso<TObjNFSeImport_DSFNET>(n);
    else if (u == "TOBJNFSEIMPORT_ISSFLORIPA") RegistraFalso<TObjNFSeImport_ISSFloripa>(n);
    else RegistraFalso<TObjNFSeImport>(n);
    FRegistrados.push_back(n);
  }
}


// The fakes must all go before the real readers return: both use the same names, so the opposite
// order would remove the readers just restored. The lookup with at() finds its entry, as only
// names present in that map were remembered.
TParsersLeiautesFalsos::~TParsersLeiautesFalsos() {
  for (const std::string& n : FRegistrados) TClassRegistry::UnRegisterClass(n);
  for (const std::string& n : FLeitoresTrocados) NFSeDuplos_::LeitoresReais().at(n)();
}

bool TGerenteNFSeTeste::Inicializa() {
  TImportacaoNFSeMGR::Inicializa();
  // The base runs first, so a parser it has already set is kept. The fake fills the gap only when
  // the test asked for a parser.
  if (FComParser && !GetObjNFSeImport()) SetObjNFSeImport(new TParserNFSeFalso(this));
  return true;
}

void TGerenteNFSeTeste::Execute() {
  TRegistroNFSe& r = RegistroNFSe();
  // Noted before the base runs, so an execution that throws still appears in Execucoes and
  // Managers but adds nothing to DAOsLancamento. Both lists of pointers own nothing and are usable
  // only while the managers and their DAOs live.
  r.Execucoes.push_back(FRotulo + ":" + GetNomeArquivo());
  r.Managers.push_back(this);
  TImportacaoNFSeMGR::Execute();
  r.DAOsLancamento.push_back(GetDAOLancServ());
}

void TGerenteNFSeTeste::CriaDAONodos() {
  ++RegistroNFSe().CriacoesDAO;
  TImportacaoNFSeMGR::CriaDAONodos();
}

void TGerenteNFSeTeste::SetRegistroDAOCompartilhado(TListaNotasNFSe& prNotas, TListaPessoasNFSe& /*prPessoas*/,
                                                    bool prCanceladas) {
  // The pass for cancelled notes leaves no trace in the record.
  if (prCanceladas) return;
  // One entry per call, even with no notes; -1 tells a missing file list from an empty one.
  RegistroNFSe().QtdArquivosNaExecucao.push_back(FListaArquivos ? static_cast<int>(FListaArquivos->size()) : -1);
  for (int i = 0; i < prNotas.Count(); ++i) {
    const TNF_SERV& n = prNotas.Item(i);
    // Thrown before anything of this note is written, while the notes ahead of it in the list have
    // already gone through. This lets a test see what a failure in the middle of a file leaves
    // behind.
    if (n.wNrDocInicial == RegistroNFSe().NotaQueFalha) throw Exception("nota " + n.wNrDocInicial + " ilegível");
    // Written as the shared road writes a taken note: header, then its service item.
    TImportacaoLancamentoServico& H = *GetImportacaoLancSer();
    H.InicializaVariaveis();
    H.SetCodEmpLay(FCodEmp);
    H.SetNumDocIniLay(Variant(n.wNrDocInicial));
    const TDateTime d = StrToDate(n.wDtEmissao);
    H.SetDataEmissaoLay(d);
    int a = 0, m = 0, dd = 0;
    DecodeDate(d, a, m, dd);
    // Year and month as one number: 15 March 2024 gives 2024 * 100 + 3 = 202403.
    H.SetRefLanLay(a * 100 + m);
    H.SetEspecieLay(n.wESpecie);
    H.SetSerieLay(n.wSerie);
    H.SetTIPLANLay(1);
    H.SetAltCodTerLay(0);
    H.SetCNPJTerLay(SoNumeros(n.wFornecedor));
    H.SetCodTipoLay(122);
    H.SetRegistro(false, false);
    // Read after the header is registered, because the item below is tied to its entry by this
    // key.
    const int wChave = H.GetChaveLancamento();
    TLancamentoServicoMGR* L = GetDAOLancServ();
    // A header still being edited or inserted is posted first, so the item is not written against
    // a pending entry.
    if (L->GetState() == sdEditDAO || L->GetState() == sdInsertDAO) L->Post();
    TImportacaoItemLancamentoServico& I = *GetImportacaoLancSerItens();
    I.InicializaVariaveis();
    I.SetCodEmpLay(FCodEmp);
    I.SetChaveLay(wChave);
    I.SetCodNatLay(1933000);
    I.SetVlrContabLay(n.wVlrContabil);
    I.SetCodTipoLay(122);
    I.SetRegistro(true, true, false, false);
    // Reached only once header and item are both registered, so a note that throws on the way is
    // absent from the list.
    RegistroNFSe().NotasEscritas.push_back(n.wNrDocInicial);
  }
}

// Differs from TGerenteNFSeTeste in supplying the fake parser whenever the base set none, and in
// leaving the writing of notes to the inherited code.
bool TGerenteNFSeEstrada::Inicializa() {
  TImportacaoNFSeMGR::Inicializa();
  if (!GetObjNFSeImport()) SetObjNFSeImport(new TParserNFSeFalso(this));
  return true;
}

// Sends one hand-filled row down the manager's own writing path. The DAOs and the dataset are
// created only if absent, so it can be called repeatedly. The row is posted before SetRegistroDAO
// runs.
void TGerenteNFSeEstrada::EscreveLinha(const std::function<void(TClientDataSet&)>& prPreenche) {
  if (!GetDAOLancServ()) CriaDAONodos();
  if (!FCdsFieldsImp) DefineCdsFieldsImp();
  FCdsFieldsImp->Append();
  prPreenche(*FCdsFieldsImp);
  FCdsFieldsImp->Post();
  SetRegistroDAO();
}

void RegistraGerente(const std::string& prClasse, const std::string& prRotulo, bool prComParser) {
  // Label and parser flag are captured by value, as the factory is called later, once for each
  // manager the import creates.
  TClassRegistry::RegisterClass(prClasse, [prRotulo, prComParser](TComponent* prOwner) -> TComponent* {
    return new TGerenteNFSeTeste(prOwner, prRotulo, prComParser);
  });
}

void RegistraGerenteEstrada(const std::string& prClasse) {
  TClassRegistry::RegisterClass(prClasse, [](TComponent* prOwner) -> TComponent* { return new TGerenteNFSeEstrada(prOwner); });
}

void RemoveGerente(const std::string& prClasse) {
  // Has to precede the registration below; done after it, this would remove a layout manager just
  // put back under the same name.
  TClassRegistry::UnRegisterClass(prClasse);
  // The layout managers built in the module come back under their names.
  RegistraGerentesLeiauteNFSe();
}

TReconhecedorTeste::TReconhecedorTeste(std::vector<std::pair<std::string, TNFSeProvedores>> prPalavras) {
  // The first word found in the text decides, so a longer word must come before one it contains:
  // with "Nota" ahead of "Nota Control", the second is never reached. No match gives
  // tnfse_Desconhecido. The previous recognizer is kept for the destructor.
  FAnterior = TProcessaNFSe::SetReconhecedor([prPalavras](const std::string& prTexto) {
    for (const auto& [p, l] : prPalavras)
      if (prTexto.find(p) != std::string::npos) return l;
    return tnfse_Desconhecido;
  });
}

// Puts back the recognizer found at construction, so nested instances must end in the reverse
// order of their creation.
TReconhecedorTeste::~TReconhecedorTeste() { TProcessaNFSe::SetReconhecedor(FAnterior); }

TRevisaoNFSeSemTela::TRevisaoNFSeSemTela(std::function<void(TLancamentoServicoMGR&)> prAoAbrir) {
  // The handler receives the address of FRetidas, so this object must stay in place for as long as
  // the screen is registered.
  const TManipuladorTela wConfirma = ManipuladorConfirmacaoSemTela("TUtilImportacao_Padrao_YK_Treeview", &FRetidas);
  TPackagesUtil::RegistraTela("TfrImportacaoNFSeTreeView", [wConfirma, prAoAbrir](const TPedidoTela& prPedido) {
    // The test's callback sees the staged service entries before the confirmation handles them, so
    // changes it makes count in the review. DAOs of other types are skipped.
    if (prAoAbrir)
      for (TComponent* d : prPedido.FListaDAO)
        if (auto* s = dynamic_cast<TLancamentoServicoMGR*>(d)) prAoAbrir(*s);
    wConfirma(prPedido);
  });
}

TRevisaoNFSeSemTela::~TRevisaoNFSeSemTela() { TPackagesUtil::RemoveTela("TfrImportacaoNFSeTreeView"); }

void ImportaNFSeMarcoPelaRevisao(int prEmp, const std::vector<std::string>& prArquivos) {
  ImportaNFSeMarco(prEmp, prArquivos, true);
}

void ImportaNFSeMarco(int prEmp, const std::vector<std::string>& prArquivos, bool prTela, bool prAgendador,
                      bool prTrabalhador) {
  // Owner of the import, and local to this call: results have to be read from the database or the
  // shared record, not from the import object.
  TComponent wDono(nullptr);
  auto* f = new TImportacaoNFSe(&wDono, tdNFSe, false, prAgendador, prTela, 0);
  // Set after construction, so it replaces whatever kind of run the constructor derived from
  // prAgendador.
  if (prTrabalhador) f->FTipoImportacaoAutomatica = tiaIntegracaoArquivosCliente;
  f->FCodEmp = prEmp;
  f->SetDataIni(EncodeDate(2024, 3, 1));
  f->SetDataFim(EncodeDate(2024, 3, 31));
  for (const auto& a : prArquivos) f->FDiretorioArquivos.push_back({a, nullptr, 0});
  f->IniciaProcesso();
}

// Seeds two companies in the same city, tied to layout prLayout. City codes equal their IBGE codes
// here, so prIBGE serves as both, and it should be one of the six below for the company's city to
// exist.
void PreparaBancoNFSe(TConexaoBanco& c, int prIBGE, int prLayout, bool prComPadroesServico) {
  for (auto [cid, nome, uf, ibge] : {std::tuple{3550308, "São Paulo", 26, 3550308}, {4202404, "Blumenau", 24, 4202404},
                                     {4209102, "Joinville", 24, 4209102}, {4203907, "Caçador", 24, 4203907},
                                     {4208203, "Itajaí", 24, 4208203}, {4106902, "Curitiba", 18, 4106902}}) {
    c.ExecSQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (" + std::to_string(cid) + ", '" +
              nome + "', " + std::to_string(uf) + ", " + std::to_string(ibge) + ")");
  }
  // One spliced text fills two columns, supplier and species: 45 and 'NFSE' with the defaults, or
  // both NULL without them. Supplier 45 is the one inserted further down.
  c.ExecSQL("INSERT INTO OKA_BASE_TACOESINCONS (BDCODPLANOINCONS, BDDESCRICAO, BDCODTERSER, BDESPECIESER, BDSERIESER, "
            "BDNUMERODOCUMENTOSER) VALUES (1, 'Plano', " +
            std::string(prComPadroesServico ? "45, 'NFSE'" : "NULL, NULL") + ", 'A', -1)");
  for (int e : {1, 2})
    c.ExecSQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDIMEMP, BDCODCID, BDCODUF, BDCODPLANOINCONS) VALUES (" +
              std::to_string(e) + ", 'Empresa " + std::to_string(e) + "', '" +
              (e == 1 ? std::string("11.222.333/0001-81") : std::string("44.555.666/0001-99")) + "', '12.345-6', " +
              std::to_string(prIBGE) + ", 24, 1)");
  c.ExecSQL("INSERT INTO OKA_BASE_TVINCULOISS (BDCODCID, BDREFVINCISS, BDCODTIPOISS, BDCODTIPOISSEXP) VALUES (" +
            std::to_string(prIBGE) + ", 202001, " + std::to_string(prLayout) + ", 0)");
  c.ExecSQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID) VALUES (45, 'Prestador', "
            "'12.345.678/0001-90', 3550308)");
  // The classification is the first four digits of the code, so 1933000 gets '1933'. That code is
  // the one TGerenteNFSeTeste writes in its items.
  for (const char* n : {"1933000", "2933000"})
    c.ExecSQL(std::string("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO) VALUES (") + n + ", '" +
              std::string(n).substr(0, 4) + "')");
}

}  // namespace escrita::teste
