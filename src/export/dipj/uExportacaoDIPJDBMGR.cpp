#include "export/dipj/uExportacaoDIPJDBMGR.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <unordered_map>

#include "assessment/engine/uOKA_EMP_TIPIGERDBMGR.h"
#include "platform/enlace/SalvarArquivo.h"
#include "platform/enlace/StringListWriter.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/Interrupcao.h"
#include "platform/kvt/Numeric_KVT.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/controles/ComboBox_Loockup_Padrao_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/ClientDataSet.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ParserFormulaKVT.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita {

namespace uExportacaoDIPJDBMGR_ {

constexpr int kEsq = 0, kDir = 1;

bool Marcado(const TCheckBox* c) { return c && c->Checked(); }
std::string UmZero(const TCheckBox* c) { return Marcado(c) ? "1" : "0"; }
int Indice(const TComboBox* c) { return c && c->ItemIndex() > 0 ? c->ItemIndex() : 0; }
std::string Texto(const TCustomEdit* e) { return e ? e->Text() : std::string(); }
int ValorItem(const TComboBox_Loockup_Padrao_KVT* c) {
  if (!c) return 0;
  const Variant v = c->GetKeyValue();
  return v.IsNull() ? 0 : StrToIntDef(Trim(v.AsStringDef()), 0);
}
std::string TextoItem(const TComboBox_Loockup_Padrao_KVT* c) {
  if (!c) return std::string();
  const Variant v = c->GetKeyValue();
  return v.IsNull() ? std::string() : Trim(v.AsStringDef());
}
TDateTime Data(const TEdit_Date_Padrao_KVT* e) { return e ? e->GetDataTexto() : TDateTime(); }
std::string DiaMes(const TEdit_Date_Padrao_KVT* e) {
  const TDateTime d = Data(e);
  return d.IsEmpty() ? std::string("0000") : FormatDateTime("ddmm", d);
}
int AnoMes(const TEdit_Date_Padrao_KVT* e) {
  const TDateTime d = Data(e);
  if (d.IsEmpty()) return 0;
  int a, m, dd;
  DecodeDate(d, a, m, dd);
  return a * 100 + m;
}
std::string SoDigitos(const std::string& prTexto) {
  std::string w;
  for (char c : prTexto)
    if (c >= '0' && c <= '9') w += c;
  return w;
}
// Characters prIni (1-based) to prIni + prTam - 1 of a Brisa line (UTF-8), as many as it has, seen
// in the line.
std::string_view PosVista(std::string_view prLinha, int prIni, int prTam) {
  // Walks the line only up to the field's end (the lines are long and read field by field).
  const size_t a = Utf8Offset(prLinha, prIni - 1);
  if (a >= prLinha.size()) return {};
  const size_t b = a + Utf8Offset(prLinha.substr(a), prTam);
  return prLinha.substr(a, b - a);
}
std::string Pos(const std::string& prLinha, int prIni, int prTam) { return std::string(PosVista(prLinha, prIni, prTam)); }
// The key of an establishment's block of one register in the Brisa file.
std::string ChaveBlocoBrisa(const std::string& prRegistro, const std::string& prMatriz, const std::string& prEstab) {
  return prRegistro + '\x1f' + prMatriz + '\x1f' + prEstab;
}
// A 14-character Brisa amount: digits with two implied decimals.
Currency ValorBrisa(const std::string& prLinha, int prIni) {
  // Digits only, as the layout writes them: the cents as they stand.
  if (const std::string_view c = PosVista(prLinha, prIni, 14);
      !c.empty() && c.find_first_not_of("0123456789") == std::string_view::npos) {
    int64_t wCentavos = 0;
    for (const char d : c) wCentavos = wCentavos * 10 + (d - '0');
    return Currency::FromRaw(wCentavos * (Currency::cScale / 100));
  }
  const std::string t = Trim(PosVista(prLinha, prIni, 14));
  if (t.empty()) return Currency(0.0);
  double d = 0.0;
  if (!TryStrToFloat(t, d, '.'))
    throw Exception("Valor \"" + t + "\" inválido na posição " + IntToStr(prIni) + " da linha " +
                    Pos(prLinha, 1, 4) + " do arquivo Brisa.");
  return Currency(d / 100.0);
}
int InteiroBrisa(const std::string& prLinha, int prIni, int prTam) {
  const std::string t = Trim(PosVista(prLinha, prIni, prTam));
  int64_t v = 0;
  if (t.empty() || !TryStrToInt64(t, v))
    throw Exception("\"" + t + "\" não é um número inteiro válido (posição " + IntToStr(prIni) + " da linha " +
                    Pos(prLinha, 1, 4) + " do arquivo Brisa).");
  return static_cast<int>(v);
}
template <typename C>
void Soma(TClientDataSet& d, const C& prColuna, Currency prValor) {
  const Variant v = d.Value(prColuna);
  const Currency wAtual = v.IsNull() ? Currency(0.0) : Currency(v.AsFloat());
  d.SetValue(prColuna, Variant(wAtual + prValor));
}

// ---- field lists
TFieldExportacao_KVT* Campo(TGroupHeaderExportacao_KVT* g, const std::string& prNome, int prTam, int prAlinha,
                            TFieldType prTipo, const std::string* prFill, const std::string& prRemove = "") {
  TFieldExportacao_KVT* f = g->GetFields().Add();
  f->SetFieldName(prNome);
  f->SetFieldLength(prTam);
  f->SetFieldAlignment(prAlinha);
  f->SetFieldType(prTipo);
  if (prFill) f->SetPreenchimento(*prFill);
  if (!prRemove.empty()) f->SetCharAIgnorar(prRemove);
  return f;
}
// A literal text (never a column).
void Lit(TGroupHeaderExportacao_KVT* g, const std::string& prTexto, int prTam, int prAlinha = kEsq,
         const std::string& prFill = "") {
  Campo(g, prTexto, prTam, prAlinha, ftUnknown, &prFill)->SetLiteral(true);
}
// An empty name: the fill is the content.
void Fill(TGroupHeaderExportacao_KVT* g, const std::string& prFill, int prTam, int prAlinha = kEsq) {
  Campo(g, "", prTam, prAlinha, ftUnknown, &prFill);
}
void Col(TGroupHeaderExportacao_KVT* g, const std::string& prColuna, int prTam, TFieldType prTipo, int prAlinha,
         const std::string& prFill, const std::string& prRemove = "") {
  Campo(g, prColuna, prTam, prAlinha, prTipo, &prFill, prRemove);
}
// A column with no fill set (blanks).
void ColSemFill(TGroupHeaderExportacao_KVT* g, const std::string& prColuna, int prTam, TFieldType prTipo,
                int prAlinha, const std::string& prRemove = "") {
  Campo(g, prColuna, prTam, prAlinha, prTipo, nullptr, prRemove);
}
void Valor(TGroupHeaderExportacao_KVT* g, const std::string& prColuna, int prTam = 14) {
  Col(g, prColuna, prTam, ftFloat, kDir, "0", ".,");
}
void Zeros(TGroupHeaderExportacao_KVT* g, int prTam, int prAlinha = kDir) { Fill(g, "0", prTam, prAlinha); }
void Reservado(TGroupHeaderExportacao_KVT* g, int prAlinha = kDir) { Fill(g, " ", 10, prAlinha); }

}  // namespace uExportacaoDIPJDBMGR_

using namespace uExportacaoDIPJDBMGR_;

int GetCodigoFederalLogradouro(const std::string& prLogradouro) {
  // The street types of the federal registry, by name and usual abbreviations.
  static const std::vector<std::pair<std::vector<std::string>, int>> kTipos = {
      {{"AEROPORTO", "AER"}, 1}, {{"ALAMEDA", "AL"}, 2}, {{"AREA", "ÁREA"}, 3}, {{"AVENIDA", "AV", "AV."}, 4},
      {{"CAMPO"}, 5}, {{"CHACARA", "CHÁCARA", "CH"}, 6}, {{"COLONIA", "COLÔNIA"}, 7}, {{"CONDOMINIO", "CONDOMÍNIO", "COND"}, 8},
      {{"CONJUNTO", "CJ"}, 9}, {{"DISTRITO"}, 10}, {{"ESPLANADA"}, 11}, {{"ESTACAO", "ESTAÇÃO"}, 12},
      {{"ESTRADA", "EST", "ESTR"}, 13}, {{"FAVELA"}, 14}, {{"FAZENDA", "FAZ"}, 15}, {{"FEIRA"}, 16},
      {{"JARDIM", "JD"}, 17}, {{"LADEIRA", "LD"}, 18}, {{"LAGO"}, 19}, {{"LAGOA"}, 20}, {{"LARGO", "LGO"}, 21},
      {{"LOTEAMENTO"}, 22}, {{"MORRO"}, 23}, {{"NUCLEO", "NÚCLEO"}, 24}, {{"PARQUE", "PQ"}, 25},
      {{"PASSARELA"}, 26}, {{"PATIO", "PÁTIO"}, 27}, {{"PRACA", "PRAÇA", "PC", "PCA", "PÇA"}, 28}, {{"QUADRA", "QD"}, 29},
      {{"RECANTO"}, 30}, {{"RESIDENCIAL"}, 31}, {{"RODOVIA", "ROD"}, 32}, {{"RUA", "R", "R."}, 33},
      {{"SETOR"}, 34}, {{"SITIO", "SÍTIO"}, 35}, {{"TRAVESSA", "TV", "TRAV"}, 36}, {{"TRECHO"}, 37},
      {{"TREVO"}, 38}, {{"VALE"}, 39}, {{"VEREDA"}, 40}, {{"VIA"}, 41}, {{"VIADUTO"}, 42}, {{"VIELA"}, 43},
      {{"VILA", "VL"}, 44}, {{"OUTROS"}, 45}};
  const std::string w = AnsiUpperCase(Trim(prLogradouro));
  if (w.empty()) return 0;
  for (const auto& [wNomes, wCodigo] : kTipos)
    for (const std::string& n : wNomes)
      if (w == n) return wCodigo;
  return 0;
}

TExportacaoDIPJMGR::~TExportacaoDIPJMGR() {
  // The inconsistency list is the host's: never freed here.
  delete FParser;
  FParser = nullptr;
}

TExportacaoDIPJMGR* TExportacaoDIPJMGR::CreateMgr(TComponent* prOwner) {
  return CriaDAO<TExportacaoDIPJMGR>(prOwner, "dmKVTConsulta", "tbTExporta", "TEMPRESAS", 0, tpTable, "");
}

bool TExportacaoDIPJMGR::Inicializa() {
  TIntegracao_Empresa_Padrao_KVT_MGR::Inicializa();
  EditDataIni = nullptr;
  EditDataFim = nullptr;
  EditDeclaracaoRetificadora = nullptr;
  EditNumeroRecibo = nullptr;
  EditSituacaoDeclaracao = nullptr;
  EditDataEventoSituacao = nullptr;
  EditFormaTributacao = nullptr;
  EditQualificacaoPJ = nullptr;
  EditApuracaoIRPJ_CSLL = nullptr;
  EditTipoEntidade = nullptr;
  EditOptanteREFIS = nullptr;
  EditIsencaoReducao = nullptr;
  EditOptantePaes = nullptr;
  EditAdminFundos = nullptr;
  EditAtivoExterior = nullptr;
  EditParticipacaoPermanente = nullptr;
  EditComercioEletronico = nullptr;
  EditRoyRec = nullptr;
  EditRoyPagto = nullptr;
  EditDoacoes = nullptr;
  EditInovTec = nullptr;
  EditCapacitacaoInfo = nullptr;
  EditPJHabilitada = nullptr;
  EditPoloIndustrial = nullptr;
  EditOpExterior = nullptr;
  EditFinorFinamFunres = nullptr;
  EditParticExterior = nullptr;
  EditLucroExploracao = nullptr;
  EditRendimentosServicos = nullptr;
  EditOperacoesPessoaVinc = nullptr;
  EditPagtoTitulosServicos = nullptr;
  EditParticipConsorcios = nullptr;
  EditRendimentosExterior = nullptr;
  EditPagamentosExterior = nullptr;
  EditZonasProc = nullptr;
  EditAreasLivre = nullptr;
  EditDesenquadramento = nullptr;
  EditPJSujeitaAliqCSLL = nullptr;
  EditAtividadeRural = nullptr;
  EditDataDesenquadramento = nullptr;
  EditApliRegPreTrans = nullptr;
  EditFormaEscrit = nullptr;
  EditFormulaRecBruta12 = nullptr;
  EditFormulaRecBruta32 = nullptr;
  EditFormulaCSLL = nullptr;
  EditTipoEstabelecimento = nullptr;
  EditEscrituracaoProcessamento = nullptr;
  EditRegimeEspecialST = nullptr;
  EditArquivo = nullptr;
  GhArqDIPJR01 = nullptr;
  GhArqDIPJR02 = nullptr;
  GhArqDIPJR03 = nullptr;
  GhArqDIPJR13 = nullptr;
  GhArqDIPJR14A = nullptr;
  GhArqDIPJR14B = nullptr;
  GhArqDIPJR18A = nullptr;
  GhArqDIPJR19 = nullptr;
  GhArqDIPJR20 = nullptr;
  GhArqDIPJR21 = nullptr;
  GhArqDIPJR22 = nullptr;
  GhArqDIPJR23 = nullptr;
  GhArqDIPJR24 = nullptr;
  GhArqDIPJR25 = nullptr;
  GhArqDIPJR26 = nullptr;
  GhArqDIPJR54 = nullptr;
  GhArqDIPJR59 = nullptr;
  GhArqDIPJR60 = nullptr;
  GhArqDIPJR61A = nullptr;
  ExpDIPJ = nullptr;
  HeaderDIPJ = nullptr;
  EndDIPJ = nullptr;
  ArquivoExportar = nullptr;
  FBarraProgressao = nullptr;
  FContBarra = 0;
  FTotBarra = 7;
  FWhereMatrizFiliais.clear();
  FSLArquivoBrisa.reset();
  if (!FDados) FDados = new TClientDataSet(this);
  return true;
}

std::string TExportacaoDIPJMGR::NomeArquivo(int prEmpresa) {
  return "DIPJ" + PadLeft(IntToStr(prEmpresa), 6, '0') + ".SRF";
}

int TExportacaoDIPJMGR::Empresa() const { return FCodEmp ? FCodEmp->ValorInteger() : 0; }

// A company's registered CNPJ, read once per run (every register of every establishment names it).
const std::string& TExportacaoDIPJMGR::CNPJCadastrado(int prEmpresa) const {
  auto it = FCNPJs.find(prEmpresa);
  if (it == FCNPJs.end()) {
    TTextoSQL s("select BDCNPJEMP from TEMPRESAS where BDCODEMP = ");
    s << prEmpresa;
    it = FCNPJs.emplace(prEmpresa, TConexaoBanco::Atual().ValorSQL(s.Texto()).AsStringDef()).first;
  }
  return it->second;
}

std::string TExportacaoDIPJMGR::CNPJEmpresa() const { return Trim(CNPJCadastrado(Empresa())); }

std::string TExportacaoDIPJMGR::CNPJSemPontuacao(int prEmpresa) const { return SoDigitos(CNPJCadastrado(prEmpresa)); }

std::string TExportacaoDIPJMGR::CondicaoEmpresa(const std::string& prColuna) const {
  if (!FCodEmp) return prColuna + " is null";
  return FCodEmp->GetSQLMultiSelectString(prColuna).Texto();
}

void TExportacaoDIPJMGR::Passo(const std::string& prRotulo) {
  if (FBarraProgressao) {
    FBarraProgressao->setPrimaryStatusLabel(prRotulo);
    if (FBarraProgressao->getCancel()) throw EInterrompido("exportação da DIPJ interrompida; nenhum arquivo gravado.");
  }
  ++FContBarra;
  if (FBarraProgressao) FBarraProgressao->setPrimaryStatusProgress(FContBarra * 100 / FTotBarra);
}

void TExportacaoDIPJMGR::Abre(const std::string& prSQL) {
  CommandText(prSQL);
  CopiaClientDataSet(*this, *FDados);
}

void TExportacaoDIPJMGR::PreparaGrupo(TGroupHeaderExportacao_KVT* prGrupo, TClientDataSet* prDados) {
  if (!prGrupo) throw Exception("Registro da DIPJ sem o seu grupo no gerador.");
  prGrupo->SetDataSet(prDados);
  ExpDIPJ->GroupHeaders().clear();
  ExpDIPJ->GroupHeaders().push_back(prGrupo);
  ExpDIPJ->SetHeader(nullptr);
  ExpDIPJ->SetEnd(nullptr);
  prGrupo->GetFields().Clear();
}

void TExportacaoDIPJMGR::Escreve() {
  ExpDIPJ->ArquivoExportacao().SetLinhas(ArquivoExportar);
  ExpDIPJ->Exportar();
}

void TExportacaoDIPJMGR::SelectVazio() { Abre("select BDCODEMP from TEMPRESAS where BDCODEMP is null"); }

// ---- Brisa file

void TExportacaoDIPJMGR::CarregaSLBrisa() {
  const std::string wCaminho = Trim(Texto(EdArquivoBrisa));
  std::error_code ec;
  if (wCaminho.empty() || !std::filesystem::is_regular_file(wCaminho, ec)) {
    FSLArquivoBrisa.reset();
    return;
  }
  FBlocosBrisa.clear();
  // The file's lines (Windows-1252, CR LF or LF), split straight into the list; a file of plain
  // ASCII is its own text.
  std::string wBytes = ReadFileBytes(wCaminho);
  const std::string wTexto = IsAscii(wBytes) ? std::move(wBytes) : DecodeText(wBytes, teWindows1252);
  FSLArquivoBrisa = std::make_unique<std::vector<std::string>>();
  // A line ends at the first CR or LF (CR LF counts as one).
  const char* p = wTexto.data();
  const char* const wFimTexto = p + wTexto.size();
  while (p < wFimTexto) {
    const char* wLF = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(wFimTexto - p)));
    if (!wLF) wLF = wFimTexto;
    const char* wCR = static_cast<const char*>(std::memchr(p, '\r', static_cast<size_t>(wLF - p)));
    const char* wFim = wCR ? wCR : wLF;
    FSLArquivoBrisa->emplace_back(p, static_cast<size_t>(wFim - p));
    p = wCR && wCR + 1 < wFimTexto && wCR[1] == '\n' ? wCR + 2 : wFim + 1;
  }
  if (FSLArquivoBrisa->size() < 2) {
    FSLArquivoBrisa.reset();
    MessageDlgKVT("Layout do arquivo Brisa ínválido!", mtInformation, {mbOK}, 0);
    return;
  }
  if (Pos((*FSLArquivoBrisa)[1], 9, 14) != SoDigitos(CNPJEmpresa())) {
    FSLArquivoBrisa.reset();
    MessageDlgKVT("Layout do arquivo Brisa ínválido ou a empresa do arquivo não corresponde a empresa do sistema!",
                  mtInformation, {mbOK}, 0);
    return;
  }
  // Each register's block of an establishment (register, head office's CNPJ, establishment's part
  // of it), read once: the first run of lines with that key, as a walk over the file would take it.
  const std::vector<std::string>& v = *FSLArquivoBrisa;
  const auto MesmoBloco = [](const std::string& a, const std::string& b) {
    return std::string_view(a).substr(0, 3) == std::string_view(b).substr(0, 3) && PosVista(a, 9, 14) == PosVista(b, 9, 14) &&
           PosVista(a, 25, 6) == PosVista(b, 25, 6);
  };
  for (size_t i = 0; i < v.size();) {
    size_t j = i + 1;
    while (j < v.size() && MesmoBloco(v[j], v[i])) ++j;
    FBlocosBrisa.emplace(ChaveBlocoBrisa(v[i].substr(0, 3), Pos(v[i], 9, 14), Pos(v[i], 25, 6)), std::make_pair(i, j));
    i = j;
  }
}

std::span<const std::string> TExportacaoDIPJMGR::LinhasBrisa(const std::string& prRegistro, int prInd) {
  std::span<const std::string> w;
  if (!FSLArquivoBrisa) return w;
  if (FBarraProgressao) FBarraProgressao->setPrimaryStatusLabel("Registros matriz e filial - " + prRegistro + " Brisa...");
  const std::string wMatriz = SoDigitos(CNPJEmpresa());
  const std::string wEstab = Pos(CNPJSemPontuacao(StrToIntDef(ListaEmpresasMatrizFilias.at(static_cast<size_t>(prInd)), 0)), 9, 6);
  if (const auto it = FBlocosBrisa.find(ChaveBlocoBrisa(prRegistro, wMatriz, wEstab)); it != FBlocosBrisa.end())
    w = std::span<const std::string>(FSLArquivoBrisa->data() + it->second.first, it->second.second - it->second.first);
  if (FBarraProgressao) FBarraProgressao->setPrimaryStatusLabel("Registros matriz e filial...");
  return w;
}

// ---- the run

void TExportacaoDIPJMGR::Execute() {
  FCNPJs.clear();
  FSalvo = false;
  FNomeArquivo.clear();
  FBarraProgressao = FBarraExterna ? FBarraExterna : TfrStatusProcesso::createStatusProcess(Owner(), tspSingleProgressCancel);
  FBarraProgressao->setProcessCaption("Exportando DIPJ, aguarde...");
  FBarraProgressao->setPrimaryMaxProgress(100);
  if (!ArquivoExportar) {
    FArquivoProprio = std::make_unique<std::vector<std::string>>();
    ArquivoExportar = FArquivoProprio.get();
  }
  try {
    if (!ExpDIPJ) throw Exception("Gerador do arquivo da DIPJ não informado.");
    CarregaSLBrisa();
    ConfiguracoesIniciais();
    ExportaRegistrosIniciais();
    ExportaRegistrosMatrizFilial();
    ExportaR54();
    ExportaR59();
    ExportaRegistrosFinais();
    ExportaDadosContabeis();
    for (const TValorNegativoExportacao& n : ExpDIPJ->GetValoresNegativos())
      if (FInconsistencias)
        FInconsistencias->Add_Erro("Valor negativo no registro " + n.Registro + ", campo " + n.Campo + " (" +
                                   FormatFloat("0.00", std::fabs(n.Valor)) +
                                   "): o leiaute não tem sinal; o campo foi gravado sem ele.");
    std::string wPasta = ExpDIPJ->ArquivoExportacao().GetDirPadrao();
    FNomeArquivo = (std::filesystem::path(wPasta.empty() ? "." : wPasta) / NomeArquivo(Empresa())).string();
    TStringListWriter wLinhas;
    wLinhas.FMantemEspacos = true;
    for (const std::string& l : *ArquivoExportar) wLinhas.Add(l);
    if (FBarraProgressao->getCancel()) throw EInterrompido("exportação da DIPJ interrompida; nenhum arquivo gravado.");
    FSalvo = SalvarArquivo(&wLinhas, FNomeArquivo, true);
    if (FSalvo) MessageDlgKVT("Exportação realizada com sucesso!", mtInformation, {mbOK}, 0);
    FBarraProgressao->Finalize();
  } catch (const EInterrompido&) {
    FBarraProgressao->Finalize();
    throw;
  } catch (const Exception& e) {
    FBarraProgressao->Finalize();
    FSalvo = false;
    MessageDlgKVT("Erro na exportação da DIPJ!\rErro: " + e.Message(), mtInformation, {mbOK}, 0);
  }
}

void TExportacaoDIPJMGR::ConfiguracoesIniciais() {
  FContBarra = 0;
  FTotBarra = 7;
  Passo("Configurações iniciais...");
  SelectVazio();
  ArquivoExportar->clear();
  FLinhaFim.clear();
  ExpDIPJ->ClearValoresNegativos();
  std::string wPasta = Texto(FArquivo);
  if (!wPasta.empty() && (wPasta.back() == '\\' || wPasta.back() == '/')) wPasta.pop_back();
  ExpDIPJ->ArquivoExportacao().SetDirPadrao(wPasta);
  ExpDIPJ->SetDataSet(FDados);
  for (TGroupHeaderExportacao_KVT* g : {GhArqDIPJR01, GhArqDIPJR02, GhArqDIPJR03, GhArqDIPJR13, GhArqDIPJR14A,
                                        GhArqDIPJR14B, GhArqDIPJR18A})
    if (g) g->SetDataSet(FDados);
  FWhereMatrizFiliais = "(" + CondicaoEmpresa("bdcodemp") + ")";
  std::string wFiliais;
  {
    TTextoSQL s("select BDCODEMP from TEMPRESAS where BDCODMATRIZ = ");
    s << Empresa() << " and BDCODEMP <> " << Empresa() << " order by BDCODEMP";
    for (const auto& l : TConexaoBanco::Atual().ConsultaSQL(s.Texto()))
      wFiliais += (wFiliais.empty() ? "bdcodemp in (" : ", ") + l[0].AsStringDef();
  }
  if (!wFiliais.empty()) FWhereMatrizFiliais = "(" + FWhereMatrizFiliais + " or " + wFiliais + "))";
  FDados->First();
}

void TExportacaoDIPJMGR::ExportaRegistrosIniciais() {
  Passo("Registros iniciais...");
  ExpDIPJ->SetHeader(HeaderDIPJ);
  ExpDIPJ->SetEnd(nullptr);
  ExpDIPJ->GroupHeaders().clear();
  for (TGroupHeaderExportacao_KVT* g : {GhArqDIPJR01, GhArqDIPJR02, GhArqDIPJR03}) ExpDIPJ->GroupHeaders().push_back(g);
  const int wIni = AnoMes(EditDataIni), wFim = AnoMes(EditDataFim);
  TTextoSQL s("select * from OKA_SP_EXP_DIPJ_REG1_3(");
  s.Literal(CondicaoEmpresa("temp.bdcodemp")) << ", " << wIni << ", " << wFim << ", " << wFim
                                              << ") order by bdcodemp, bdtrimestre";
  Abre(s.Texto());
  ExpDIPJ->SetDataSet(FDados);
  if (HeaderDIPJ) HeaderDIPJ->SetDataSet(FDados);
  ExportaR01();
  ExportaR02();
  ExportaR03();
  Escreve();

  ExpDIPJ->SetHeader(nullptr);
  ExpDIPJ->GroupHeaders().clear();
  for (TGroupHeaderExportacao_KVT* g : {GhArqDIPJR13, GhArqDIPJR14A, GhArqDIPJR14B, GhArqDIPJR18A}) {
    if (g) g->GetFields().Clear();
    ExpDIPJ->GroupHeaders().push_back(g);
  }
  TTextoSQL q("select * from OKA_SP_EXP_DIPJ_REG1_18(");
  q.Literal(CondicaoEmpresa("temp.bdcodemp")) << ", " << wIni << ", " << wFim << ", " << wFim
                                              << ") order by bdcodemp, bdtrimestre";
  Abre(q.Texto());
  const int wCodigo = ValorItem(EditFormaTributacao);
  const bool wRefis = Marcado(EditOptanteREFIS), wIsencao = Marcado(EditIsencaoReducao);
  const bool wTrimestral = Indice(EditApuracaoIRPJ_CSLL) == 2;
  if (wCodigo == 2 && wRefis && wIsencao) ExportaR13();
  if (!wRefis || !wIsencao || wTrimestral) {
    if (!Marcado(ckVlrApuracao)) CalculaR14A_R18A();
    if (wRefis && wIsencao)
      ExportaR14B();
    else
      ExportaR14A();
    if (wTrimestral) ExportaR18A();
  }
  FDados->First();
  Escreve();
}

void TExportacaoDIPJMGR::ExportaRegistrosMatrizFilial() {
  Passo("Registros matriz e filial...");
  if (!ApurarIPI) return;
  for (int i = 0; i < static_cast<int>(ListaEmpresasMatrizFilias.size()); ++i) {
    ExportaR19(i);
    ExportaR20(i);
    ExportaR21(i);
    ExportaR22(i);
    ExportaR23(i);
    ExportaR24(i);
    ExportaR25(i);
    ExportaR26(i);
    if (FBarraProgressao && FBarraProgressao->getCancel())
      throw EInterrompido("exportação da DIPJ interrompida; nenhum arquivo gravado.");
  }
}

void TExportacaoDIPJMGR::ExportaRegistrosFinais() {
  Passo("Registros finais...");
  TTextoSQL s("select * from OKA_SP_EXP_DIPJ_REG60_61A(");
  s.Literal(CondicaoEmpresa("temp.bdcodemp")) << ", ";
  s.Data(Data(EditDataIni)) << ", ";
  s.Data(Data(EditDataFim)) << ", " << AnoMes(EditDataFim) << ", ";
  TTextoSQL p("select first 1 BDCODPAIS from TPAIS where upper(BDDESCPAIS) = 'BRASIL'");
  s << static_cast<int>(TConexaoBanco::Atual().ValorSQL(p.Texto()).AsInt64Def()) << ")";
  Abre(s.Texto());
  ExportaR60();
  ExportaR61A();
}

// ---- opening records

void TExportacaoDIPJMGR::ExportaR01() {
  ExpDIPJ->SetHeader(HeaderDIPJ);
  ExpDIPJ->SetEnd(nullptr);
  TGroupHeaderExportacao_KVT* g = GhArqDIPJR01;
  if (!g) throw Exception("Registro R01 sem o seu grupo no gerador.");
  g->GetFields().Clear();
  const int c = ValorItem(EditFormaTributacao);
  const auto Em = [c](std::initializer_list<int> l) { return std::find(l.begin(), l.end(), c) != l.end(); };
  const bool c67 = Em({6, 7}), c1489 = Em({1, 4, 8, 9});
  const bool wRefis = Marcado(EditOptanteREFIS);
  const int wSit = Indice(EditSituacaoDeclaracao);
  const int wQualif = Indice(EditQualificacaoPJ);
  const std::string Z = "0";
  const auto Um = [&](const std::string& prValor) { Fill(g, prValor, 1); };
  const std::string r74 = (c67 || (Em({2, 5}) && !wRefis)) ? Z : std::string();

  Lit(g, "R01", 3);
  Lit(g, " ", 1, kEsq, " ");
  Fill(g, "0", 4);
  Fill(g, SoDigitos(CNPJEmpresa()), 14);
  Um(IntToStr(IndAnoCalendadio));
  Um(UmZero(EditDeclaracaoRetificadora));
  Lit(g, Texto(EditNumeroRecibo), 12, kDir, "0");
  Um(IndAnoCalendadio == 0 ? Z : IntToStr(wSit));
  Fill(g, wSit == 0 ? "0000" : DiaMes(EditDataEventoSituacao), 4);
  Fill(g, DiaMes(EditDataIni), 4);
  Fill(g, DiaMes(EditDataFim), 4);
  Um(UmZero(EditOptanteREFIS));
  Um(UmZero(EditOptantePaes));
  Um(IntToStr(c));
  Um(c67 ? Z : IntToStr(wQualif));
  Um(Em({2, 3, 5}) ? "2" : Em({8, 9}) ? Z : IntToStr(Indice(EditApuracaoIRPJ_CSLL)));
  Fill(g, Em({3, 4, 5}) ? "1111" : "0000", 4);
  Fill(g, "0", 4);
  TOKA_EMP_TIPIGERMGR* wIPI = TOKA_EMP_TIPIGERMGR::CreateMgr(this, false);
  const bool wTemIPI = wIPI->ExisteApuracaoIPI(this, Empresa(), AnoMes(EditDataIni), AnoMes(EditDataFim));
  delete wIPI;
  Um(wTemIPI ? "1" : Z);
  ApurarIPI = wTemIPI;
  Um(c67 ? Z : UmZero(EditAdminFundos));
  Um(UmZero(EditAtivoExterior));
  Um(UmZero(EditParticipacaoPermanente));
  Um(UmZero(EditComercioEletronico));
  Um(UmZero(EditRoyRec));
  Um(UmZero(EditRoyPagto));
  Um(UmZero(EditRendimentosServicos));
  Um(UmZero(EditPagtoTitulosServicos));
  Um(c67 ? Z : UmZero(EditInovTec));
  Um(c67 ? Z : UmZero(EditCapacitacaoInfo));
  Um(r74.empty() ? UmZero(EditPJHabilitada) : r74);
  Um(c1489 ? UmZero(EditPoloIndustrial) : Z);
  Um(c67 ? Z : UmZero(EditOpExterior));
  Um(Marcado(EditOpExterior) ? UmZero(EditOperacoesPessoaVinc) : Z);
  Um(IntToStr(Indice(EditApliRegPreTrans)));
  Um(r74.empty() ? UmZero(EditParticExterior) : r74);
  Um(c1489 ? UmZero(EditDoacoes) : Z);
  const bool r81 = c1489 && wQualif == 1;
  Um(r81 ? UmZero(EditLucroExploracao) : Z);
  Um(Em({2, 5}) && wRefis ? UmZero(EditIsencaoReducao) : Z);
  Um(r81 ? UmZero(EditAtividadeRural) : Z);
  Um(c1489 ? UmZero(EditFinorFinamFunres) : Z);
  Um(Z);
  Um(Z);
  Um(UmZero(EditParticipConsorcios));
  Um(UmZero(EditRendimentosExterior));
  Um(UmZero(EditPagamentosExterior));
  Um(UmZero(EditZonasProc));
  Um(UmZero(EditAreasLivre));
  if (c67)
    Fill(g, "0", 2, kDir);
  else
    Lit(g, IntToStr(ValorItem(EditTipoEntidade)), 2, kDir, "0");
  Um(UmZero(EditDesenquadramento));
  Fill(g, Marcado(EditDesenquadramento) && !Data(EditDataDesenquadramento).IsEmpty()
              ? FormatDateTime("ddmmyyyy", Data(EditDataDesenquadramento))
              : std::string("00000000"),
       8);
  Fill(g, "0", 14);
  Um(Marcado(EditPJSujeitaAliqCSLL) ? "1" : "2");
  Um(IntToStr(Indice(EditFormaEscrit)));
  Fill(g, " ", 10);
}

namespace uExportacaoDIPJDBMGR_ {
// Positions 1-24 of R02 and R03.
void PrefixoCadastro(TGroupHeaderExportacao_KVT* g, const std::string& prRegistro, int prInd, bool prRetif) {
  Lit(g, prRegistro, 3);
  Lit(g, " ", 1, kEsq, " ");
  Fill(g, "0", 4);
  ColSemFill(g, "BDCNPJEMP", 14, ftString, kEsq, "/.-");
  Fill(g, IntToStr(prInd), 1);
  Fill(g, prRetif ? "1" : "0", 1);
}
void Texto(TGroupHeaderExportacao_KVT* g, const std::string& prColuna, int prTam, const std::string& prRemove = "") {
  Col(g, prColuna, prTam, ftString, kEsq, " ", prRemove);
}
}  // namespace uExportacaoDIPJDBMGR_

void TExportacaoDIPJMGR::ExportaR02() {
  TGroupHeaderExportacao_KVT* g = GhArqDIPJR02;
  if (!g) throw Exception("Registro R02 sem o seu grupo no gerador.");
  g->GetFields().Clear();
  namespace u = uExportacaoDIPJDBMGR_;
  PrefixoCadastro(g, "R02", IndAnoCalendadio, Marcado(EditDeclaracaoRetificadora));
  u::Texto(g, "BDNOMEMP", 150);
  Col(g, "BDCODNATJUR", 4, ftInteger, kDir, "0");
  Col(g, "BDCODCNAE", 7, ftInteger, kDir, "0");
  FDados->First();
  const std::string wLogr = FDados->Active() && !FDados->Eof() && FDados->TemCampo("BDLOGREMP") ? FDados->AsString("BDLOGREMP") : "";
  Fill(g, PadLeft(IntToStr(GetCodigoFederalLogradouro(wLogr)), 2, '0'), 2, kDir);
  u::Texto(g, "BDENDEMP", 150);
  u::Texto(g, "BDNUMEMP", 6);
  u::Texto(g, "BDCOMPLEMP", 50);
  u::Texto(g, "BDBAIEMP", 50);
  u::Texto(g, "BDSIGLAUFEMP", 2);
  u::Texto(g, "BDCODCIDEMP", 4);
  u::Texto(g, "BDCEPEMP", 8, "-");
  u::Texto(g, "BDDDDEMP", 4);
  u::Texto(g, "BDFONEEMP", 9, "-");
  u::Texto(g, "BDDDDFAXEMP", 4);
  u::Texto(g, "BDFAXEMP", 9, "-");
  Fill(g, " ", 6);
  Fill(g, " ", 2);
  Fill(g, " ", 8);
  u::Texto(g, "BDEMAILEMP", 115);
  Fill(g, " ", 10);
}

void TExportacaoDIPJMGR::ExportaR03() {
  TGroupHeaderExportacao_KVT* g = GhArqDIPJR03;
  if (!g) throw Exception("Registro R03 sem o seu grupo no gerador.");
  g->GetFields().Clear();
  namespace u = uExportacaoDIPJDBMGR_;
  PrefixoCadastro(g, "R03", IndAnoCalendadio, Marcado(EditDeclaracaoRetificadora));
  u::Texto(g, "BDNOMSOC", 150);
  u::Texto(g, "BDCGCCEISOC", 11, ".-");
  u::Texto(g, "BDDDDSOC", 4);
  u::Texto(g, "BDTELRESSOC", 9, "-");
  Fill(g, " ", 5);
  u::Texto(g, "BDDDDFAXSOC", 4, "-");
  u::Texto(g, "BDFAXSOC", 9, "-");
  u::Texto(g, "BDEMAILSOC", 115);
  u::Texto(g, "BDNOMECONT", 150);
  u::Texto(g, "BDCPFCONT", 11, "-.");
  u::Texto(g, "BDCRCCONT", 15);
  u::Texto(g, "BDSIGLAUFCONT", 2);
  u::Texto(g, "BDDDDCONT", 4);
  u::Texto(g, "BDFONECONT", 9, "-");
  Fill(g, " ", 5);
  u::Texto(g, "BDDDDFAXCONT", 4, "-");
  u::Texto(g, "BDFAXCONT", 9, "-");
  u::Texto(g, "BDEMAILCONT", 115);
  Fill(g, " ", 10);
}

// ---- quarterly records

namespace uExportacaoDIPJDBMGR_ {
void PrefixoTrimestral(TGroupHeaderExportacao_KVT* g, const std::string& prCodigo, const std::string& prLetra,
                       int prInd, bool prRetif) {
  Lit(g, prCodigo, 3);
  if (prLetra == " ")
    Lit(g, " ", 1, kEsq, " ");
  else
    Lit(g, prLetra, 1);
  Col(g, "BDTRIMESTRE", 2, ftInteger, kDir, "0");
  Lit(g, "01", 2);
  ColSemFill(g, "BDCNPJEMP", 14, ftString, kEsq, "/.-");
  Fill(g, IntToStr(prInd), 1);
  Fill(g, prRetif ? "1" : "0", 1);
}
}  // namespace uExportacaoDIPJDBMGR_

void TExportacaoDIPJMGR::ExportaR13() {
  TGroupHeaderExportacao_KVT* g = GhArqDIPJR13;
  if (!g) throw Exception("Registro R13 sem o seu grupo no gerador.");
  g->GetFields().Clear();
  PrefixoTrimestral(g, "R13", " ", IndAnoCalendadio, Marcado(EditDeclaracaoRetificadora));
  Zeros(g, 896);
  for (const char* c : {"bdvlrrecbru1_6_irlp", "bdvlrrecbru8_irlp", "bdvlrrecbru16_irlp", "bdvlrrecbru32_irlp",
                        "bdvlrlucropresumido_irlp"})
    Valor(g, c);
  Zeros(g, 56);
  Fill(g, " ", 10, kDir);
}

void TExportacaoDIPJMGR::MergeBrisaTrimestral(const std::string& prRegistro,
                                              const std::vector<std::pair<int, std::string>>& prCampos) {
  if (FSLArquivoBrisa) {
    bool wNoBloco = false;
    for (const std::string& l : *FSLArquivoBrisa) {
      if (Pos(l, 1, 4) != prRegistro) {
        if (wNoBloco) break;
        continue;
      }
      wNoBloco = true;
      const std::string wTri = Pos(l, 6, 1);
      bool wAchou = false;
      for (FDados->First(); !FDados->Eof(); FDados->Next())
        if (Trim(FDados->AsString("BDTRIMESTRE")) == wTri) {
          wAchou = true;
          break;
        }
      if (wAchou) {
        FDados->Edit();
      } else {
        FDados->Append();
        FDados->SetValue("BDTRIMESTRE", Variant(static_cast<int64_t>(StrToIntDef(wTri, 0))));
        FDados->SetValue("BDCNPJEMP", Variant(Pos(l, 9, 14)));
      }
      for (const auto& [wPos, wColuna] : prCampos) Soma(*FDados, wColuna, ValorBrisa(l, wPos));
      FDados->Post();
    }
  }
  FDados->First();
}

void TExportacaoDIPJMGR::ExportaR14A() {
  TGroupHeaderExportacao_KVT* g = GhArqDIPJR14A;
  if (!g) throw Exception("Registro R14A sem o seu grupo no gerador.");
  g->GetFields().Clear();
  MergeBrisaTrimestral("R14A", {{25, "bdvlrrecbru1_6_irlp"}, {53, "bdvlrrecbru8_irlp"}, {81, "bdvlrrecbru16_irlp"},
                                {109, "bdvlrrecbru32_irlp"}, {137, "bdvlrlucropresumido_irlp"},
                                {375, "bdvlraliq15_irlp"}, {389, "bdvlradicional_irlp"},
                                {417, "bdvlrimpostoretido_irlp"}, {487, "bdvlrimpostopagar_irlp"}});
  PrefixoTrimestral(g, "R14", "A", IndAnoCalendadio, Marcado(EditDeclaracaoRetificadora));
  Valor(g, "bdvlrrecbru1_6_irlp");
  Zeros(g, 14);
  Valor(g, "bdvlrrecbru8_irlp");
  Zeros(g, 14);
  Valor(g, "bdvlrrecbru16_irlp");
  Zeros(g, 14);
  Valor(g, "bdvlrrecbru32_irlp");
  Zeros(g, 14);
  Valor(g, "bdvlrlucropresumido_irlp");
  Zeros(g, 210);
  Zeros(g, 14);
  Valor(g, "bdvlraliq15_irlp");
  Valor(g, "bdvlradicional_irlp");
  Zeros(g, 14);
  Valor(g, "bdvlrimpostoretido_irlp");
  Zeros(g, 56);
  Valor(g, "bdvlrimpostopagar_irlp");
  Zeros(g, 42);
  Zeros(g, 546);
  Fill(g, " ", 10, kDir);
}

void TExportacaoDIPJMGR::ExportaR14B() {
  TGroupHeaderExportacao_KVT* g = GhArqDIPJR14B;
  if (!g) throw Exception("Registro R14B sem o seu grupo no gerador.");
  g->GetFields().Clear();
  PrefixoTrimestral(g, "R14", "B", IndAnoCalendadio, Marcado(EditDeclaracaoRetificadora));
  Valor(g, "bdvlrrecbru1_6_irlp");
  Zeros(g, 14);
  Valor(g, "bdvlrrecbru8_irlp");
  Zeros(g, 14);
  Valor(g, "bdvlrrecbru16_irlp");
  Zeros(g, 14);
  Valor(g, "bdvlrrecbru32_irlp");
  Zeros(g, 14);
  Valor(g, "bdvlrrecbru32_irlp");
  Zeros(g, 728);
  Valor(g, "bdvlraliq15_irlp");
  Valor(g, "bdvlradicional_irlp");
  Zeros(g, 56);
  Valor(g, "bdvlrimpostoretido_irlp");
  Zeros(g, 112);
  Fill(g, " ", 10, kDir);
}

void TExportacaoDIPJMGR::ExportaR18A() {
  TGroupHeaderExportacao_KVT* g = GhArqDIPJR18A;
  if (!g) throw Exception("Registro R18A sem o seu grupo no gerador.");
  g->GetFields().Clear();
  MergeBrisaTrimestral("R18A", {{25, "bdvlrrecbru12_irlp"}, {53, "bdvlrrecbru32_csll"}, {81, "bdvlrrecbruajust_irlp"},
                                {347, "bdvlrcsllapurada_irlp"}, {459, "bdvlrcsllretpj"}, {487, "bdvlrcsllapagar_irlp"}});
  PrefixoTrimestral(g, "R18", "A", IndAnoCalendadio, Marcado(EditDeclaracaoRetificadora));
  Valor(g, "bdvlrrecbru12_irlp");
  Zeros(g, 14);
  Valor(g, "bdvlrrecbru32_csll");
  Zeros(g, 14);
  Valor(g, "bdvlrrecbruajust_irlp");
  Zeros(g, 252);
  Valor(g, "bdvlrcsllapurada_irlp");
  Zeros(g, 98);
  Valor(g, "bdvlrcsllretpj");
  Zeros(g, 14);
  Valor(g, "bdvlrcsllapagar_irlp");
  Zeros(g, 14);
  Zeros(g, 28);
  Fill(g, " ", 10, kDir);
}

void TExportacaoDIPJMGR::CalculaR14A_R18A() {
  if (!FParser) FParser = new TParserFormulaKVT(nullptr);
  const int wEmp = Empresa();
  const std::string wAno = IntToStr(AnoMes(EditDataIni) / 100);
  std::string wRef, wIni = FormatDateTime("dd/mm/yyyy", Data(EditDataIni)), wFim = FormatDateTime("dd/mm/yyyy", Data(EditDataFim));
  const auto Formula = [&](const TEdit* e) -> Currency {
    const std::string f = Trim(Texto(e));
    if (f.empty()) return Currency(0.0);
    const Variant v = FParser->Execute(f, wEmp, wRef, wIni, wFim, 7, FWhereMatrizFiliais, "");
    return v.IsNull() ? Currency(0.0) : Currency(v.AsFloat());
  };
  for (FDados->First(); !FDados->Eof(); FDados->Next()) {
    const int t = FDados->AsInteger("BDTRIMESTRE");
    if (t <= 0) continue;
    static const char* kFim[] = {"", "03", "06", "09", "12"};
    static const char* kDiaIni[] = {"", "01/01/", "01/04/", "01/07/", "01/10/"};
    static const char* kDiaFim[] = {"", "31/03/", "30/06/", "30/09/", "31/12/"};
    if (t <= 4) {
      wRef = wAno + kFim[t];
      wIni = kDiaIni[t] + wAno;
      wFim = kDiaFim[t] + wAno;
    }
    FDados->Edit();
    FDados->SetValue("bdvlrrecbru12_irlp", Variant(Formula(EditFormulaRecBruta12)));
    FDados->SetValue("bdvlrrecbru32_csll", Variant(Formula(EditFormulaRecBruta32)));
    const Currency wAjust = Currency(FDados->AsCurrency("bdvlrrecbru12_irlp") * Currency(0.12) +
                                     FDados->AsCurrency("bdvlrrecbru32_csll") * Currency(0.32));
    FDados->SetValue("bdvlrrecbruajust_irlp", Variant(TNumeric_KVT::GetArredonda(wAjust, 2)));
    FDados->SetValue("bdvlrcsllapurada_irlp", Variant(TNumeric_KVT::GetArredonda(FDados->AsCurrency("bdvlrrecbruajust_irlp") * Currency(0.09), 2)));
    FDados->SetValue("bdvlrcsllretpj", Variant(Formula(EditFormulaCSLL)));
    FDados->Post();
  }
  FDados->First();
}

// ---- establishment records

void TExportacaoDIPJMGR::ExportaR19(int prInd) {
  PreparaGrupo(GhArqDIPJR19, FDados);
  ExpDIPJ->SetDataSet(FDados);
  TTextoSQL s("select * from OKA_SP_EXP_DIPJ_REG19(");
  s.Literal("temp.BDCODEMP = " + IntToStr(StrToIntDef(ListaEmpresasMatrizFilias.at(static_cast<size_t>(prInd)), 0)));
  s << ", ";
  s.Literal(CNPJEmpresa()) << ") order by BDTIPOMATRIZFILIAL, BDCODEMP";
  Abre(s.Texto());
  TGroupHeaderExportacao_KVT* g = GhArqDIPJR19;
  Lit(g, "R19", 3);
  Lit(g, " ", 1, kEsq, " ");
  Lit(g, IntToStr(prInd + 1), 4, kDir, "0");
  Col(g, "BDCNPJEMPMATRIZ", 14, ftString, kEsq, " ", "./-");
  Fill(g, IntToStr(IndAnoCalendadio), 1);
  Fill(g, UmZero(EditDeclaracaoRetificadora), 1);
  Col(g, "BDCNPJESTAB", 6, ftString, kEsq, " ", "-");
  Lit(g, TextoItem(EditTipoEstabelecimento), 2, kEsq, "0");
  Fill(g, IntToStr(Indice(EditSituacaoDeclaracao)), 1);
  Fill(g, Marcado(EditEscrituracaoProcessamento) ? "1" : "2", 1);
  Fill(g, DiaMes(EditDataIni), 4);
  Fill(g, DiaMes(EditDataFim), 4);
  Fill(g, " ", 10, kDir);
  Escreve();
}

namespace uExportacaoDIPJDBMGR_ {
void PrefixoEstabelecimento(TGroupHeaderExportacao_KVT* g, const std::string& prRegistro, int prInd, bool prRetif,
                            const std::function<void()>& prPos5a8) {
  Lit(g, prRegistro, 3);
  Lit(g, " ", 1, kEsq, " ");
  prPos5a8();
  Col(g, "BDCNPJEMPMATRIZ", 14, ftString, kEsq, " ", "./-");
  Fill(g, IntToStr(prInd), 1);
  Fill(g, prRetif ? "1" : "0", 1);
  Col(g, "BDCNPJESTAB", 6, ftString, kEsq, " ", "-");
}
}  // namespace uExportacaoDIPJDBMGR_

void TExportacaoDIPJMGR::ExportaR20(int prInd) {
  PreparaGrupo(GhArqDIPJR20, FDados);
  const int wEmp = StrToIntDef(ListaEmpresasMatrizFilias.at(static_cast<size_t>(prInd)), 0);
  TTextoSQL s("select * from OKA_SP_EXP_DIPJ_REG20(");
  s.Literal("temp.BDCODEMP = " + IntToStr(wEmp)) << ", ";
  s.Literal(CNPJEmpresa()) << ", " << AnoMes(EditDataIni) << ", " << AnoMes(EditDataFim) << ", " << AnoMes(EditDataFim)
                           << ") order by bdtipomatrizfilial, bdcodemp, bdreferencia, bdperiodo";
  Abre(s.Texto());
  // The merge works on a copy of the rows, then written in month order.
  TClientDataSet wCopia(nullptr);
  TClientDataSet* wDados = FDados;
  const std::span<const std::string> wLinhas = LinhasBrisa("R20", prInd);
  if (FSLArquivoBrisa) {
    CopiaClientDataSet(*this, wCopia);
    for (const std::string& l : wLinhas) {
      const int wMes = InteiroBrisa(l, 5, 2);
      if (wCopia.Locate("BDMES", {Variant(static_cast<int64_t>(wMes))})) {
        wCopia.Edit();
      } else {
        wCopia.Append();
        wCopia.SetValue("BDMES", Variant(static_cast<int64_t>(wMes)));
        wCopia.SetValue("BDPERIODO", Variant(static_cast<int64_t>(StrToIntDef(Trim(Pos(l, 7, 2)), 0))));
        wCopia.SetValue("BDCNPJEMPMATRIZ", Variant(Pos(l, 9, 14)));
        wCopia.SetValue("BDCNPJESTAB", Variant(Pos(l, 25, 6)));
        wCopia.SetValue("BDEXISTEMOV", Variant(static_cast<int64_t>(StrToIntDef(Trim(Pos(l, 31, 1)), 0))));
      }
      Soma(wCopia, "BDVLRSALDOCREANT", ValorBrisa(l, 32));
      Soma(wCopia, "BDVLRDEBITO", ValorBrisa(l, 46));
      Soma(wCopia, "BDVLRCREDITO", ValorBrisa(l, 60));
      Soma(wCopia, "BDVLRSALDO", ValorBrisa(l, 74));
      wCopia.Post();
    }
    wCopia.SetIndexFieldNames("BDMES");
    wCopia.First();
    wDados = &wCopia;
  }
  TGroupHeaderExportacao_KVT* g = GhArqDIPJR20;
  g->SetDataSet(wDados);
  ExpDIPJ->SetDataSet(wDados);
  PrefixoEstabelecimento(g, "R20", IndAnoCalendadio, Marcado(EditDeclaracaoRetificadora), [g] {
    Col(g, "BDMES", 2, ftInteger, kDir, "0");
    Col(g, "BDPERIODO", 2, ftInteger, kDir, "0");
  });
  Col(g, "BDEXISTEMOV", 1, ftInteger, kDir, "0");
  for (const char* c : {"BDVLRSALDOCREANT", "BDVLRDEBITO", "BDVLRCREDITO", "BDVLRSALDO"}) Valor(g, c);
  Col(g, "BDCREDORDEVEDOR", 1, ftInteger, kDir, "0");
  Reservado(g);
  Escreve();
  g->SetDataSet(FDados);
  ExpDIPJ->SetDataSet(FDados);
}

void TExportacaoDIPJMGR::ExportaIPIValores(int prInd, const std::string& prRegistro) {
  const bool r21 = prRegistro == "R21";
  TGroupHeaderExportacao_KVT* g = r21 ? GhArqDIPJR21 : GhArqDIPJR22;
  PreparaGrupo(g, FDados);
  ExpDIPJ->SetDataSet(FDados);
  const int wEmp = StrToIntDef(ListaEmpresasMatrizFilias.at(static_cast<size_t>(prInd)), 0);
  static const std::vector<std::string> kCol21 = {"bdsumvlrinsumosnacional", "bdsumvlrmercadoriasnacional", "bdsumvlrindustnacional",
                                                   "bdsumvlrdevvendasnacional", "bdsumvlroutrasentnacional", "bdsumvlrinsumosexterior",
                                                   "bdsumvlrmercadoriasexterior", "bdsumvlrdevvendasexterior", "bdsumvlroutrasentexterior"};
  static const std::vector<std::string> kCol22 = {"bdvlrprodnacional", "bdvlrmercadoriasnacional", "bdvlrindustoutrasempnacional",
                                                   "bdvlrdevcomprasnacional", "bdvlroutrassainacional", "bdvlrprodsexterior",
                                                   "bdvlrmercadoriasexterior", "bdvlrdevcomprasexterior", "bdvlroutrassaiexterior"};
  const std::vector<std::string>& wCols = r21 ? kCol21 : kCol22;
  TTextoSQL s(r21 ? TTextoSQL("select bdcodemp, bdtipomatrizfilial, bdcnpjempmatriz, bdcnpjestab, bdcoluna, "
                              "sum(bdvlrinsumosnacional) as bdsumvlrinsumosnacional, sum(bdvlrmercadoriasnacional) as "
                              "bdsumvlrmercadoriasnacional, sum(bdvlrindustoutrasempnacional) as bdsumvlrindustnacional, "
                              "sum(bdvlrdevvendasnacional) as bdsumvlrdevvendasnacional, sum(bdvlroutrasentnacional) as "
                              "bdsumvlroutrasentnacional, sum(bdvlrinsumosexterior) as bdsumvlrinsumosexterior, "
                              "sum(bdvlrmercadoriasexterior) as bdsumvlrmercadoriasexterior, sum(bdvlrdevvendasexterior) as "
                              "bdsumvlrdevvendasexterior, sum(bdvlroutrasentexterior) as bdsumvlroutrasentexterior from "
                              "OKA_SP_EXP_DIPJ_REG21(")
                  : TTextoSQL("select bdcodemp, bdtipomatrizfilial, bdcnpjempmatriz, bdcnpjestab, bdcoluna, "
                              "sum(bdvlrprodnacional) as bdvlrprodnacional, sum(bdvlrmercadoriasnacional) as "
                              "bdvlrmercadoriasnacional, sum(bdvlrindustoutrasempnacional) as bdvlrindustoutrasempnacional, "
                              "sum(bdvlrdevcomprasnacional) as bdvlrdevcomprasnacional, sum(bdvlroutrassainacional) as "
                              "bdvlroutrassainacional, sum(bdvlrprodexterior) as bdvlrprodsexterior, "
                              "sum(bdvlrmercadoriasexterior) as bdvlrmercadoriasexterior, sum(bdvlrdevcomprasexterior) as "
                              "bdvlrdevcomprasexterior, sum(bdvlroutrassaiexterior) as bdvlroutrassaiexterior from "
                              "OKA_SP_EXP_DIPJ_REG22("));
  s.Literal((r21 ? "tnatent.BDCODEMP = " : "tnatsai.BDCODEMP = ") + IntToStr(wEmp)) << ", ";
  s.Literal(CNPJEmpresa()) << ", ";
  s.Data(Data(EditDataIni)) << ", ";
  s.Data(Data(EditDataFim)) << ", " << AnoMes(EditDataFim)
                            << ") group by bdcodemp, bdtipomatrizfilial, bdcnpjempmatriz, bdcnpjestab, bdcoluna "
                               "order by bdtipomatrizfilial, bdcodemp, bdcoluna";
  Abre(s.Texto());
  for (const std::string& l : LinhasBrisa(prRegistro, prInd)) {
    const int wColuna = InteiroBrisa(l, 7, 2);
    if (FDados->Locate("BDCOLUNA", {Variant(static_cast<int64_t>(wColuna))})) {
      FDados->Edit();
    } else {
      FDados->Append();
      FDados->SetValue("BDCOLUNA", Variant(static_cast<int64_t>(wColuna)));
      FDados->SetValue("BDCNPJEMPMATRIZ", Variant(Pos(l, 9, 14)));
      FDados->SetValue("BDCNPJESTAB", Variant(Pos(l, 25, 6)));
    }
    static const int kPos[] = {31, 45, 59, 73, 87, 115, 129, 143, 157};
    for (size_t i = 0; i < 9; ++i) Soma(*FDados, wCols[i], ValorBrisa(l, kPos[i]));
    FDados->Post();
  }
  FDados->First();
  PrefixoEstabelecimento(g, prRegistro, IndAnoCalendadio, Marcado(EditDeclaracaoRetificadora), [g] {
    Lit(g, "0", 2, kDir, "0");
    Col(g, "BDCOLUNA", 2, ftInteger, kDir, "0");
  });
  for (size_t i = 0; i < 5; ++i) Valor(g, wCols[i]);
  Zeros(g, 14);
  for (size_t i = 5; i < 9; ++i) Valor(g, wCols[i]);
  Zeros(g, r21 ? 112 : 126);
  Reservado(g);
  Escreve();
}

void TExportacaoDIPJMGR::ExportaR21(int prInd) { ExportaIPIValores(prInd, "R21"); }
void TExportacaoDIPJMGR::ExportaR22(int prInd) { ExportaIPIValores(prInd, "R22"); }

void TExportacaoDIPJMGR::ExportaRanking(int prInd, const std::string& prRegistro, bool prProduto) {
  TGroupHeaderExportacao_KVT* g = prRegistro == "R23"   ? GhArqDIPJR23
                                  : prRegistro == "R24" ? GhArqDIPJR24
                                  : prRegistro == "R25" ? GhArqDIPJR25
                                                        : GhArqDIPJR26;
  PreparaGrupo(g, FDados);
  ExpDIPJ->SetDataSet(FDados);
  const int wEmp = StrToIntDef(ListaEmpresasMatrizFilias.at(static_cast<size_t>(prInd)), 0);
  const std::string wFiltro = prProduto ? "tnatprod.BDCODEMP = " : prRegistro == "R23" ? "tnatent.BDCODEMP = " : "tnatsai.BDCODEMP = ";
  TTextoSQL s = prProduto ? TTextoSQL("select * from ")
                          : TTextoSQL("select bdcodemp, bdcodter, bdcnpjempmatriz, bdcnpjestab, bdcgcter, bdvalor, bdusast, "
                                      "bdtipomatrizfilial, bdsequencial from ");
  s.Identificador("OKA_SP_EXP_DIPJ_REG" + prRegistro.substr(1)) << "(";
  s.Literal(wFiltro + IntToStr(wEmp)) << ", ";
  s.Literal(CNPJEmpresa()) << ", ";
  s.Data(Data(EditDataIni)) << ", ";
  s.Data(Data(EditDataFim)) << ", " << AnoMes(EditDataFim) << ", ";
  s.Literal(FSLArquivoBrisa ? "TRUE" : "FALSE");
  // Rows of equal value keep the procedure's rank order.
  if (prProduto)
    s << ") order by BDTIPOMATRIZFILIAL, BDCODEMP, BDVALOR desc, BDNCMPROD, BDSEQUENCIAL";
  else
    s << ") order by BDTIPOMATRIZFILIAL, bdValor desc, bdsequencial";
  Abre(s.Texto());
  TClientDataSet wCopia(nullptr);
  TClientDataSet* wDados = FDados;
  if (FSLArquivoBrisa) {
    CopiaClientDataSet(*this, wCopia);
    const int wMarca = prProduto ? 51 : 101;
    // The merged rows, in the copy's order: the procedure's rows, then the lines' new ones in the
    // file's order. The lines add into these entries; a new one reaches the copy only when it is
    // among the ranked, so the lines that fall out of the ranking make no row.
    struct TEntrada {
      int RecNo;                  // the copy's row (0: a line's new row)
      Currency Valor;
      bool Somado;                // a line added to it
      const std::string* Linha;   // the line that made a new row
    };
    const std::span<const std::string> wLinhas = LinhasBrisa(prRegistro, prInd);
    const size_t wPrevistas = static_cast<size_t>(std::max(wCopia.RecordCount(), 0)) + wLinhas.size();
    std::vector<TEntrada> wEntradas;
    wEntradas.reserve(wPrevistas);
    // Each line finds its entry by its key without a walk over the others: a participant by its
    // number; a product by its NCM, then among the entries of that NCM (in order) the first whose bar
    // code, else description, else output code is the line's.
    const bool wNcmInteiro = prRegistro == "R26";
    const auto Ncm = [&](const std::string& prTexto) {
      if (!wNcmInteiro) return prTexto;
      int64_t v = 0;
      return TryStrToInt64(Trim(prTexto), v) ? std::to_string(v) : Trim(prTexto);
    };
    struct TProduto {
      size_t Entrada;
      std::string Segundos[3];
    };
    std::unordered_map<std::string, std::vector<TProduto>> wProdutos;
    // A participant's entry by its number as TrataCPFCNPJ writes it; and, for the numbers written
    // so (the form the procedures give), by their digits too, which a line of 11 or 14 digits finds
    // without being written again (its written form is that entry's exactly then). The entries a
    // digits line makes go into the first map only when a line of another form asks for it.
    std::unordered_map<std::string, size_t> wParticipantes, wPorDigitos;
    std::vector<std::pair<std::string, size_t>> wPendentes;
    const auto Normaliza = [](std::string_view t) { return TCNPJ_CPF_CEI_CAEPF_KVT::TrataCPFCNPJ(std::string(t)); };
    const auto SoDigitos1114 = [](std::string_view t) {
      return (t.size() == 11 || t.size() == 14) && t.find_first_not_of("0123456789") == std::string_view::npos;
    };
    const auto GuardaEscrito = [&](const std::string& prEscrito, size_t prEntrada) {
      wParticipantes.emplace(prEscrito, prEntrada);
      const std::string d = SoDigitos(prEscrito);
      if (SoDigitos1114(d) && Normaliza(d) == prEscrito) wPorDigitos.emplace(d, prEntrada);
    };
    if (prProduto) {
      wProdutos.reserve(wPrevistas);
    } else {
      wParticipantes.reserve(wPrevistas);
      wPorDigitos.reserve(wPrevistas);
    }
    for (wCopia.First(); !wCopia.Eof(); wCopia.Next()) {
      const Variant v = wCopia.Value("BDVALOR"_cds);
      wEntradas.push_back({wCopia.GetRecNo(), v.IsNull() ? Currency(0.0) : Currency(v.AsFloat()), false, nullptr});
      if (prProduto)
        wProdutos[Ncm(wCopia.AsString("BDNCMPROD"_cds))].push_back(
            {wEntradas.size() - 1,
             {wCopia.AsString("BDCODIGOEAN"_cds), wCopia.AsString("BDDESCPROD"_cds), wCopia.AsString("BDCODSAIDA"_cds)}});
      else
        GuardaEscrito(wCopia.AsString("BDCGCTER"_cds), wEntradas.size() - 1);
    }
    for (const std::string& l : wLinhas) {
      size_t wEntrada = wEntradas.size();
      if (prProduto) {
        const std::string n = wNcmInteiro ? IntToStr(InteiroBrisa(l, 31, 8)) : Pos(l, 31, 8);
        std::string wSegundos[3] = {Trim(PosVista(l, 132, 20)), Trim(PosVista(l, 42, 55)), Trim(PosVista(l, 112, 20))};
        std::vector<TProduto>& wDoNcm = wProdutos[n];
        for (int k = 0; k < 3 && wEntrada == wEntradas.size(); ++k)
          for (const TProduto& p : wDoNcm)
            if (p.Segundos[k] == wSegundos[k]) {
              wEntrada = p.Entrada;
              break;
            }
        // A new row has no bar code nor output code: the next lines find it by its description.
        if (wEntrada == wEntradas.size()) wDoNcm.push_back({wEntrada, {std::string(), std::move(wSegundos[1]), std::string()}});
      } else {
        // The participant's number as the procedure's rows hold it, not as the line wrote it.
        const std::string t = Trim(PosVista(l, 31, 14));
        if (SoDigitos1114(t)) {
          const auto [it, wNovo] = wPorDigitos.emplace(t, wEntradas.size());
          wEntrada = it->second;
          if (wNovo) wPendentes.emplace_back(t, wEntrada);
        } else {
          for (const auto& [d, e] : wPendentes) wParticipantes.emplace(Normaliza(d), e);
          wPendentes.clear();
          const std::string wEscrito = Normaliza(t);
          if (const auto it = wParticipantes.find(wEscrito); it != wParticipantes.end())
            wEntrada = it->second;
          else
            GuardaEscrito(wEscrito, wEntrada);
        }
      }
      if (wEntrada == wEntradas.size()) wEntradas.push_back({0, Currency(0.0), false, &l});
      TEntrada& e = wEntradas[wEntrada];
      e.Valor = e.Valor + ValorBrisa(l, prProduto ? 97 : 45);
      e.Somado = true;
    }
    // The procedure's rows the lines added to take their new value.
    for (const TEntrada& e : wEntradas)
      if (e.RecNo && e.Somado) {
        wCopia.SetRecNo(e.RecNo);
        wCopia.Edit();
        wCopia.SetValue("BDVALOR"_cds, Variant(e.Valor));
        wCopia.Post();
      }
    // Ranked by value, larger first (equal values in the entries' order), the first ones numbered
    // 1, 2, 3 ...; the rest keep their mark and are left out.
    const size_t wLimite = static_cast<size_t>(wMarca - 1);
    std::vector<size_t> wOrdem(wEntradas.size());
    for (size_t i = 0; i < wOrdem.size(); ++i) wOrdem[i] = i;
    const size_t wNumerados = std::min(wLimite, wOrdem.size());
    std::partial_sort(wOrdem.begin(), wOrdem.begin() + static_cast<std::ptrdiff_t>(wNumerados), wOrdem.end(),
                      [&wEntradas](size_t x, size_t y) {
                        return wEntradas[x].Valor != wEntradas[y].Valor ? wEntradas[y].Valor < wEntradas[x].Valor : x < y;
                      });
    for (size_t r = 0; r < wNumerados; ++r) {
      const TEntrada& e = wEntradas[wOrdem[r]];
      const Variant wNumero(static_cast<int64_t>(r + 1));
      if (e.RecNo) {
        wCopia.SetRecNo(e.RecNo);
        wCopia.Edit();
        wCopia.SetValue("BDSEQUENCIAL"_cds, wNumero);
        wCopia.Post();
        continue;
      }
      const std::string& l = *e.Linha;
      wCopia.Append();
      wCopia.SetValue("BDCNPJEMPMATRIZ"_cds, Variant(Pos(l, 9, 14)));
      wCopia.SetValue("BDCNPJESTAB"_cds, Variant(Pos(l, 25, 6)));
      if (prProduto) {
        wCopia.SetValue("BDNCMPROD"_cds,
                        wNcmInteiro ? Variant(static_cast<int64_t>(InteiroBrisa(l, 31, 8))) : Variant(Pos(l, 31, 8)));
        wCopia.SetValue("BDDESCPROD"_cds, Variant(Trim(PosVista(l, 42, 55))));
        wCopia.SetValue("BDUSAST"_cds, Variant(static_cast<int64_t>(StrToIntDef(Trim(PosVista(l, 111, 1)), 0))));
      } else {
        wCopia.SetValue("BDCGCTER"_cds, Variant(Pos(l, 31, 14)));
        wCopia.SetValue("BDUSAST"_cds, Variant(static_cast<int64_t>(StrToIntDef(Trim(PosVista(l, 59, 1)), 0))));
      }
      wCopia.SetValue("BDVALOR"_cds, Variant(e.Valor));
      wCopia.SetValue("BDSEQUENCIAL"_cds, wNumero);
      wCopia.Post();
    }
    // Written in the order of the numbers.
    wCopia.SetIndexFieldNames("BDSEQUENCIAL");
    wCopia.SetFiltro([wMarca](const TClientDataSet& d) { return d.AsInteger("BDSEQUENCIAL") < wMarca; });
    wCopia.First();
    wDados = &wCopia;
  }
  g->SetDataSet(wDados);
  ExpDIPJ->SetDataSet(wDados);
  PrefixoEstabelecimento(g, prRegistro, IndAnoCalendadio, Marcado(EditDeclaracaoRetificadora),
                         [g] { Col(g, "BDSEQUENCIAL", 4, ftInteger, kDir, "0"); });
  if (prProduto) {
    Col(g, "BDNCMPROD", 8, ftInteger, kDir, "0");
    Fill(g, " ", 3, kDir);
    Col(g, "BDDESCPROD", 55, ftString, kEsq, " ", "%()*&=|;");
    Valor(g, "BDVALOR");
    ColSemFill(g, "BDUSAST", 1, ftInteger, kDir);
  } else {
    Col(g, "BDCGCTER", 14, ftString, kEsq, " ", "./-");
    Valor(g, "BDVALOR");
    ColSemFill(g, "BDUSAST", 1, ftInteger, kDir);
    Fill(g, "0", 1);
  }
  Reservado(g);
  Escreve();
  g->SetDataSet(FDados);
  ExpDIPJ->SetDataSet(FDados);
}

void TExportacaoDIPJMGR::ExportaR23(int prInd) { ExportaRanking(prInd, "R23", false); }
void TExportacaoDIPJMGR::ExportaR24(int prInd) { ExportaRanking(prInd, "R24", true); }
void TExportacaoDIPJMGR::ExportaR25(int prInd) { ExportaRanking(prInd, "R25", false); }
void TExportacaoDIPJMGR::ExportaR26(int prInd) { ExportaRanking(prInd, "R26", true); }

// ---- R54, R59, R60, R61A

void TExportacaoDIPJMGR::ExportaR54() {
  Passo("Registro 54...");
  for (int i = 0; i < static_cast<int>(ListaEmpresasMatrizFilias.size()); ++i) {
    PreparaGrupo(GhArqDIPJR54, FDados);
    ExpDIPJ->SetDataSet(FDados);
    delete FParser;
    FParser = nullptr;
    TTextoSQL s("select * from OKA_SP_EXP_DIPJ_REG54(");
    s.Literal("temp.BDCODEMP = " + IntToStr(StrToIntDef(ListaEmpresasMatrizFilias[static_cast<size_t>(i)], 0))) << ", ";
    s.Literal(CNPJEmpresa()) << ", " << AnoMes(EditDataFim) << ", " << AnoMes(EditDataIni) << ", " << AnoMes(EditDataFim)
                             << ") order by bdtipomatrizfilial, bdcodemp";
    Abre(s.Texto());
    TGroupHeaderExportacao_KVT* g = GhArqDIPJR54;
    Lit(g, "R54", 3);
    Lit(g, " ", 1, kEsq, " ");
    Fill(g, PadLeft(IntToStr(i + 1), 4, '0'), 4, kDir);
    Col(g, "BDCNPJEMPMATRIZ", 14, ftString, kEsq, " ", "./-");
    Fill(g, IntToStr(IndAnoCalendadio), 1);
    Fill(g, UmZero(EditDeclaracaoRetificadora), 1);
    Col(g, "BDCNPJESTAB", 6, ftString, kEsq, " ", "-");
    Valor(g, "BDRECEITA");
    Col(g, "BDCNAEPREP", 7, ftInteger, kDir, "0");
    Fill(g, " ", 10, kEsq);
    Escreve();
  }
}

void TExportacaoDIPJMGR::ExportaR59() {
  Passo("Registro 59...");
  if (!Marcado(EditAtivoExterior)) return;
  PreparaGrupo(GhArqDIPJR59, FDados);
  ExpDIPJ->SetDataSet(FDados);
  TTextoSQL s("select * from OKA_SP_EXP_DIPJ_REG59(");
  s.Literal(CondicaoEmpresa("temp.bdcodemp")) << ", ";
  TTextoSQL p("select first 1 BDCODPAIS from TPAIS where upper(BDDESCPAIS) = 'BRASIL'");
  s << static_cast<int>(TConexaoBanco::Atual().ValorSQL(p.Texto()).AsInt64Def()) << ")";
  Abre(s.Texto());
  TGroupHeaderExportacao_KVT* g = GhArqDIPJR59;
  Lit(g, "R59", 3);
  Lit(g, " ", 1, kEsq, " ");
  Col(g, "BDSEQUENCIAL", 4, ftInteger, kDir, "0");
  Col(g, "BDCNPJEMP", 14, ftString, kEsq, " ", "./-");
  Fill(g, IntToStr(IndAnoCalendadio), 1);
  Fill(g, UmZero(EditDeclaracaoRetificadora), 1);
  Col(g, "BDCODATVEXT", 4, ftInteger, kDir, "0");
  Col(g, "BDCODFED", 3, ftInteger, kDir, "0");
  Col(g, "BDNOMBEM", 250, ftString, kEsq, " ");
  Valor(g, "BDVALAQUIBEMINI");
  Valor(g, "BDVALAQUIBEMFIN");
  Reservado(g);
  Escreve();
}

namespace uExportacaoDIPJDBMGR_ {
void PrefixoSocio(TGroupHeaderExportacao_KVT* g, const std::string& prCodigo, const std::string& prLetra, int prInd,
                  bool prRetif) {
  Lit(g, prCodigo, 3);
  if (prLetra == " ")
    Lit(g, " ", 1, kEsq, " ");
  else
    Lit(g, prLetra, 1, kEsq, " ");
  Col(g, "BDSEQUENCIAL", 4, ftInteger, kDir, "0");
  Col(g, "BDCNPJEMP", 14, ftString, kEsq, " ", "./-");
  Fill(g, IntToStr(prInd), 1);
  Fill(g, prRetif ? "1" : "0", 1);
  Col(g, "BDCODFED", 3, ftInteger, kDir, "0");
  Col(g, "BDTIPOPESSOA", 2, ftInteger, kDir, "0");
  Col(g, "BDCGCCEISOC", 14, ftString, kEsq, " ", "./-");
  Col(g, "BDNOMSOC", 150, ftString, kEsq, " ");
  Col(g, "BDEXPQUALISOC", 2, ftInteger, kDir, "0");
}
}  // namespace uExportacaoDIPJDBMGR_

void TExportacaoDIPJMGR::ExportaR60() {
  PreparaGrupo(GhArqDIPJR60, FDados);
  ExpDIPJ->SetDataSet(FDados);
  TGroupHeaderExportacao_KVT* g = GhArqDIPJR60;
  PrefixoSocio(g, "R60", " ", IndAnoCalendadio, Marcado(EditDeclaracaoRetificadora));
  Valor(g, "BDCAPTOTCOTA", 5);
  Valor(g, "BDCAPVOLCOTA", 5);
  Col(g, "BDCPFRESPLEGALSOC", 11, ftString, kEsq, " ", ".-");
  Col(g, "BDEXPQUALIRESPSOC", 1, ftInteger, kDir, "0");
  Zeros(g, 48);
  Reservado(g);
  FDados->First();
  Escreve();
  FDados->First();
}

void TExportacaoDIPJMGR::ExportaR61A() {
  PreparaGrupo(GhArqDIPJR61A, FDados);
  ExpDIPJ->SetDataSet(FDados);
  TGroupHeaderExportacao_KVT* g = GhArqDIPJR61A;
  PrefixoSocio(g, "R61", "A", IndAnoCalendadio, Marcado(EditDeclaracaoRetificadora));
  for (const char* c : {"BDREMTRACOTA", "BDRENISECOTA", "BDRENTRICOTA", "BDDEMRENCOTA", "BDIRFONTCOTA"}) Valor(g, c);
  Reservado(g);
  ExpDIPJ->SetEnd(EndDIPJ);
  if (EndDIPJ) EndDIPJ->SetDataSet(FDados);
  const size_t wAntes = ArquivoExportar->size();
  Escreve();
  if (EndDIPJ && EndDIPJ->GetFields().Count() > 0 && ArquivoExportar->size() > wAntes) FLinhaFim = ArquivoExportar->back();
  ExpDIPJ->SetEnd(nullptr);
}

// ---- accounting data

void TExportacaoDIPJMGR::ExportaDadosContabeis() {
  if (FBarraProgressao) FBarraProgressao->setPrimaryStatusLabel("Exportando dados contábeis...");
  TDadosIntegracaoDIPJ d;
  d.Trimestral = Indice(EditApuracaoIRPJ_CSLL) == 2 ? 1 : 0;
  {
    TTextoSQL s("select * from TEMPRESAS where BDCODEMP = ");
    s << Empresa();
    CommandText(s.Texto());
    int wTipo = -1;
    if (!Eof() && FindField("BDTIPOAPURACAO") && !FN("BDTIPOAPURACAO").IsNull()) wTipo = FN("BDTIPOAPURACAO").AsInteger();
    d.TipoApuracao = wTipo == 0 ? 2 : wTipo == 1 ? 1 : 0;
  }
  delete FParser;
  FParser = new TParserFormulaKVT(nullptr);
  const auto Funcionarios = [&](const TEdit* e, const TEdit_Date_Padrao_KVT* prData) {
    const std::string f = Trim(Texto(e));
    if (f.empty()) return 0;
    const Variant v = FParser->Execute(f, Empresa(), IntToStr(AnoMes(prData)), "", "", 7, FWhereMatrizFiliais, "");
    return v.IsNull() ? 0 : static_cast<int>(v.AsInt64Def());
  };
  d.Empresa = Empresa();
  d.Ano = AnoMes(EditDataIni) / 100;
  d.MesInicial = AnoMes(EditDataIni) % 100;
  d.MesFinal = AnoMes(EditDataFim) % 100;
  d.FormaTributacao = EditFormaTributacao ? std::max(0, EditFormaTributacao->ItemIndex()) : 0;
  d.AvaliacaoEstoque = Indice(EditAvaliacaoEstoque);
  d.TotalSCP = StrToIntDef(Trim(Texto(EditTotalSCP)), 0);
  d.EntidadeIsenta = Indice(EditEntidadeIsenta);
  d.SobreReceitaBruta = Indice(EditSobreReceitaBruta);
  d.FormaEscrituracao = Indice(EditFormaEscrit);
  d.Reservado = 0;
  d.AlteracaoCapital = Indice(EditAltCapital);
  d.FuncionariosInicio = Funcionarios(EditNumIniFunc, EditDataIni);
  d.FuncionariosFim = Funcionarios(EditNumFimFunc, EditDataFim);
  d.NumFolhasDiario = StrToIntDef(Trim(Texto(EditNumFolhasDiario)), 0);
  d.NumDiario = StrToIntDef(Trim(Texto(EditNumDiario)), 0);
  d.AliqReducao = Currency(StrToFloatDef(Trim(Texto(EditAliqReducao)), 0.0));
  d.IgnoraZeramento = Marcado(EditIgnoraZeramento);
  d.Retificadora = Marcado(EditDeclaracaoRetificadora);
  d.AtividadeRural = Marcado(EditAtividadeRural);
  d.RegistroDiario = Texto(EditRegistroDiario);
  d.Pasta = Texto(FArquivo);

  std::unique_ptr<TIntegracaoDIPJ> wInt = FFabricaIntegracao ? FFabricaIntegracao(this, d)
                                                             : std::make_unique<TIntegracaoDIPJIndisponivel>(this);
  wInt->Executar(false, false);
  std::vector<std::string>& a = *ArquivoExportar;
  for (const std::string& l : wInt->GetArquivoExportar()) {
    const std::string p = l.substr(0, 4);
    size_t i = 0;
    while (i < a.size() && a[i].substr(0, 4) <= p) ++i;
    // Without a line of a greater register the line goes last.
    a.insert(a.begin() + static_cast<std::ptrdiff_t>(i), l);
  }
  // The end record counts the lines the file has now.
  if (!FLinhaFim.empty() && !wInt->GetArquivoExportar().empty()) {
    for (size_t i = a.size(); i-- > 0;)
      if (a[i] == FLinhaFim) {
        ExpDIPJ->SetEnd(EndDIPJ);
        a[i] = ExpDIPJ->LinhaEnd(static_cast<int>(a.size()));
        ExpDIPJ->SetEnd(nullptr);
        FLinhaFim = a[i];
        break;
      }
  }
  if (TInconsistencias_KVT* l = wInt->GetInconsistencias(); l && FInconsistencias) {
    const int wTotal = l->CountErros() + l->CountAtencao() + l->CountInformativo();
    for (int i = 0; i < l->Count() && i < wTotal; ++i) {
      const TItemInconsistencia& it = l->Items(i);
      if (it.FTipo == tiErro)
        FInconsistencias->Add_Erro(it.FMensagem, true);
      else if (it.FTipo == tiAtencao)
        FInconsistencias->Add_Atencao(it.FMensagem, true);
      else if (it.FTipo == tiInformativo)
        FInconsistencias->Add_Informativo(it.FMensagem, true);
    }
  }
  if (FInconsistencias) FInconsistencias->Execute(false, true, true, true, "");
  wInt.reset();
  FContBarra = FTotBarra;
  if (FBarraProgressao) {
    FBarraProgressao->setPrimaryStatusProgress(100);
    FBarraProgressao->setPrimaryStatusLabel("Exportação finalizada...");
  }
}

void TComponentesDIPJ::Liga(TExportacaoDIPJMGR& prMgr, int prAnoCalendario) {
  Header.GetFields().Clear();
  Header.SetNome("Header");
  TFieldExportacao_KVT* f = Header.GetFields().Add();
  f->SetFieldName("DIPJ");
  f->SetLiteral(true);
  f->SetFieldLength(4);
  f = Header.GetFields().Add();
  f->SetFieldName("BDCNPJEMP");
  f->SetFieldType(ftString);
  f->SetFieldLength(14);
  f->SetCharAIgnorar("./-");
  f = Header.GetFields().Add();
  f->SetFieldName(PadLeft(IntToStr(prAnoCalendario), 4, '0'));
  f->SetLiteral(true);
  f->SetFieldLength(4);
  f->SetFieldAlignment(1);
  f->SetPreenchimento("0");
  f = Header.GetFields().Add();
  f->SetFieldLength(10);
  End.GetFields().Clear();
  End.SetNome("T9");
  f = End.GetFields().Add();
  f->SetFieldName("T9");
  f->SetLiteral(true);
  f->SetFieldLength(2);
  f = End.GetFields().Add();
  f->SetFieldName(TEndExportacao_KVT::cTotalLinhas);
  f->SetFieldLength(6);
  f->SetFieldAlignment(1);
  f->SetPreenchimento("0");
  f = End.GetFields().Add();
  f->SetFieldLength(10);
  prMgr.SetExpDIPJ(&Gerador);
  prMgr.SetHeaderDIPJ(&Header);
  prMgr.SetEndDIPJ(&End);
  prMgr.SetGhArqDIPJR01(&Grupos["R01"]);
  Grupos["R01"].SetNome("R01");
  prMgr.SetGhArqDIPJR02(&Grupos["R02"]);
  Grupos["R02"].SetNome("R02");
  prMgr.SetGhArqDIPJR03(&Grupos["R03"]);
  Grupos["R03"].SetNome("R03");
  prMgr.SetGhArqDIPJR13(&Grupos["R13"]);
  Grupos["R13"].SetNome("R13");
  prMgr.SetGhArqDIPJR14A(&Grupos["R14A"]);
  Grupos["R14A"].SetNome("R14A");
  prMgr.SetGhArqDIPJR14B(&Grupos["R14B"]);
  Grupos["R14B"].SetNome("R14B");
  prMgr.SetGhArqDIPJR18A(&Grupos["R18A"]);
  Grupos["R18A"].SetNome("R18A");
  prMgr.SetGhArqDIPJR19(&Grupos["R19"]);
  Grupos["R19"].SetNome("R19");
  prMgr.SetGhArqDIPJR20(&Grupos["R20"]);
  Grupos["R20"].SetNome("R20");
  prMgr.SetGhArqDIPJR21(&Grupos["R21"]);
  Grupos["R21"].SetNome("R21");
  prMgr.SetGhArqDIPJR22(&Grupos["R22"]);
  Grupos["R22"].SetNome("R22");
  prMgr.SetGhArqDIPJR23(&Grupos["R23"]);
  Grupos["R23"].SetNome("R23");
  prMgr.SetGhArqDIPJR24(&Grupos["R24"]);
  Grupos["R24"].SetNome("R24");
  prMgr.SetGhArqDIPJR25(&Grupos["R25"]);
  Grupos["R25"].SetNome("R25");
  prMgr.SetGhArqDIPJR26(&Grupos["R26"]);
  Grupos["R26"].SetNome("R26");
  prMgr.SetGhArqDIPJR54(&Grupos["R54"]);
  Grupos["R54"].SetNome("R54");
  prMgr.SetGhArqDIPJR59(&Grupos["R59"]);
  Grupos["R59"].SetNome("R59");
  prMgr.SetGhArqDIPJR60(&Grupos["R60"]);
  Grupos["R60"].SetNome("R60");
  prMgr.SetGhArqDIPJR61A(&Grupos["R61A"]);
  Grupos["R61A"].SetNome("R61A");
}

}  // namespace escrita
