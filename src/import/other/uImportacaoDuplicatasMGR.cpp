#include "import/other/uImportacaoDuplicatasMGR.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "entries/installments/uMovParDBMGR.h"
#include "entries/installments/uMovParDemDocDBMGR.h"
#include "entries/installments/uMovParEntDBMGR.h"
#include "entries/installments/uMovParPgtoDBMGR.h"
#include "entries/installments/uMovParSaiDBMGR.h"
#include "entries/installments/uMovParSerDBMGR.h"
#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "import/other/uImportacaoLancamentoPadraoMGR.h"
#include "platform/enlace/StringListReader.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/controles/ComboBox_Padrao_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uImportacaoDuplicatasMGR_ {

// The entry table, its date column and the tag of the same-document memory, per kind (1 to 4).
struct TTabelasDuplicata {
  const char* Tabela;
  const char* Itens;
  const char* SN;
  const char* Data;
  const char* Tag;
  const char* Mov;
};
const TTabelasDuplicata cTiposDuplicata[] = {
    {"OKA_EMP_TMOVENT", "OKA_EMP_TMOVENTITENS", "OKA_EMP_TMOVENTSN", "BDDATAENTRADAENT", "ENT", "Entrada"},
    {"OKA_EMP_TMOVSAI", "OKA_EMP_TMOVSAIITENS", "OKA_EMP_TMOVSAISN", "BDDATAEMISSAO", "SAI", "Saída"},
    {"OKA_EMP_TMOVSER", "OKA_EMP_TMOVSERITENS", "OKA_EMP_TMOVSERSN", "BDDATAEMISSAO", "", "Serviço"},
    {"OKA_EMP_TMOVDEMAISDOC_F100", nullptr, nullptr, "BDDT_OPER", "DEMDOC", "Demais documentos"},
};

const char* const cTiposImpDup[] = {"BDCODTIPOIMPPIS",     "BDCODTIPOIMPCOFINS", "BDCODTIPOIMPCSLL",
                                 "BDCODTIPOIMPICMS",    "BDCODTIPOIMPINSSCPP", "BDCODTIPOIMPIRPJ",
                                 "BDCODTIPOIMPIPI",     "BDCODTIPOIMPISS"};

// The date compared without its index, where the document's number is in the condition (every kind
// but other documents, whose table has no index by number): the number finds the document among
// the company's (index by company and number), while a company's
// documents of one day may be thousands, and the index by company and date, which the database
// takes for as good where its statistics are not computed yet, would read them all for each one.
constexpr TTextoSQL::TTrecho cDataForaDoIndice(" + 0 = ");

// A look-up asked once per document: prepared once and asked again with each document's values
// (every value a parameter); with a text outside ASCII, written out with its literals (the
// database's code page is matched as the literal writes it).
class TConsultaDup {
public:
  explicit TConsultaDup(TTextoSQL::TTrecho prTrecho) : FParametros(prTrecho), FLiterais(prTrecho) {}
  TConsultaDup& operator<<(TTextoSQL::TTrecho prTrecho) {
    FParametros << prTrecho;
    FLiterais << prTrecho;
    return *this;
  }
  TConsultaDup& operator<<(int prValor) {
    FParametros << "?";
    FLiterais << prValor;
    FValores.emplace_back(prValor);
    return *this;
  }
  TConsultaDup& operator<<(Currency prValor) {
    FParametros << "?";
    FLiterais << prValor;
    FValores.emplace_back(prValor);
    return *this;
  }
  TConsultaDup& Identificador(std::string_view prNome) {
    FParametros.Identificador(prNome);
    FLiterais.Identificador(prNome);
    return *this;
  }
  TConsultaDup& Literal(const std::string& prTexto) {
    FParametros << "?";
    FLiterais.Literal(prTexto);
    FValores.emplace_back(prTexto);
    for (unsigned char c : prTexto) FASCII = FASCII && c < 0x80;
    return *this;
  }
  // The date 0 is null in both forms (it equals nothing).
  TConsultaDup& Data(TDateTime prData) {
    FLiterais.Data(prData);
    if (prData.Value <= 0) {
      FParametros.Data(prData);
      return *this;
    }
    FParametros << "?";
    FValores.emplace_back(prData);
    return *this;
  }
  std::vector<std::vector<Variant>> Linhas() const {
    TConexaoBanco& c = TConexaoBanco::Atual();
    return FASCII ? c.ConsultaRepetida(FParametros.Texto(), FValores) : c.ConsultaSQL(FLiterais.Texto());
  }

private:
  TTextoSQL FParametros, FLiterais;
  std::vector<Variant> FValores;
  bool FASCII = true;
};

std::string SemAspasDup(const std::string& s) { return Trim(StringReplace(s, "\"", "", {rfReplaceAll})); }

bool SoDigitosDup(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return c >= '0' && c <= '9'; });
}

void PoeCampoDup(TDAOFactory& d, const char* prCampo, const Variant& prValor) {
  if (TField* f = d.FindField(prCampo)) {
    if (prValor.IsNull())
      f->Clear();
    else
      f->SetAsVariant(prValor);
  }
}
void PoeInteiroDup(TDAOFactory& d, const char* prCampo, int prValor) {
  if (TField* f = d.FindField(prCampo)) f->SetAsInteger(prValor);
}
void PoeTextoDup(TDAOFactory& d, const char* prCampo, const std::string& prValor) {
  if (TField* f = d.FindField(prCampo)) f->SetAsString(prValor);
}
void PoeMoedaDup(TDAOFactory& d, const char* prCampo, Currency prValor) {
  if (TField* f = d.FindField(prCampo)) f->SetAsCurrency(prValor);
}

}  // namespace uImportacaoDuplicatasMGR_

using namespace uImportacaoDuplicatasMGR_;

TImportacaoDuplicatasMGR::TImportacaoDuplicatasMGR(TComponent* prOwner)
    : TImportacao_EmpresaDataIniFim_Torvane_MGR(prOwner) {}

TImportacaoDuplicatasMGR::~TImportacaoDuplicatasMGR() { FechaGuardadas(); }

TImportacaoDuplicatasMGR* TImportacaoDuplicatasMGR::CreateMgr(TComponent* prOwner) {
  auto* w = new TImportacaoDuplicatasMGR(prOwner);
  w->Inicializa();
  return w;
}

bool TImportacaoDuplicatasMGR::Inicializa() {
  TImportacao_EmpresaDataIniFim_Torvane_MGR::Inicializa();
  FComboTipoLanc = FComboTipoConta = nullptr;
  FListaArquivosTXT.clear();
  FIdsPulvo.clear();
  FCriaNodos = true;
  FSubstituiDuplicata = false;
  FSetComp = FSetCompTer = true;
  FIdPulvo = 0;
  FQtdArq = FArquivosImportados = 0;
  return true;
}

void TImportacaoDuplicatasMGR::SetListaArquivosPulvo(const std::vector<std::pair<std::string, int>>& prLinhas) {
  FListaArquivosTXT.clear();
  FIdsPulvo.clear();
  for (const auto& [l, id] : prLinhas) {
    FListaArquivosTXT.push_back(l);
    FIdsPulvo.push_back(id);
  }
}

void TImportacaoDuplicatasMGR::SetInconsistenciaKVT(TInconsistencias_KVT* prLista) {
  if (prLista) FInconsistencias = prLista;
}

// ---- managers ------------------------------------------------------------------------------------

void TImportacaoDuplicatasMGR::CriaDAONodos() {
  TImportacao_EmpresaDataIniFim_Torvane_MGR::CriaDAONodos();
  // A new staging: what the previous one held goes with its holder.
  delete FDono;
  FDono = new TComponent(this);
  static const char* const cNodosPar[] = {"Duplicata de entrada", "Duplicata de saída", "Duplicata de serviço",
                                          "Duplicata de demais documentos"};
  static const char* const cNodosPgto[] = {"Pagamento de entrada", "Pagamento de saída", "Pagamento de serviço",
                                           "Pagamento de demais documentos"};
  const int wTipoConta = FComboTipoConta ? std::max(0, FComboTipoConta->ItemIndex()) : 0;
  for (int k = 0; k < 4; ++k) {
    TMovParMGR* P = nullptr;
    TMovParPgtoMGR* G = nullptr;
    switch (k) {
      case 0:
        P = TMovParEntMGR::CreateMgr(FDono, true, false, true);
        G = TMovParPgtoEntMGR::CreateMgr(FDono, true, false, true);
        break;
      case 1:
        P = TMovParSaiMGR::CreateMgr(FDono, true, false, true);
        G = TMovParPgtoSaiMGR::CreateMgr(FDono, true, false, true);
        break;
      case 2:
        P = TMovParSerMGR::CreateMgr(FDono, true, false, true);
        G = TMovParPgtoSerMGR::CreateMgr(FDono, true, false, true);
        break;
      default:
        P = TMovParDemDocMGR::CreateMgr(FDono, true, false, true);
        G = TMovParPgtoDemDocMGR::CreateMgr(FDono, true, false, true);
        break;
    }
    P->SetDescricaoTreeViewImportacao(cNodosPar[k]);
    P->SetDAOProvisaoExistentes(Variant(FCodEmp), TTextoSQL());
    G->SetDescricaoTreeViewImportacao(cNodosPgto[k]);
    G->SetDAOProvPgtoExistentes(Variant(FCodEmp), TTextoSQL());
    G->SetTipoConta(wTipoConta);
    P->SetMovParPgtoMGR(G);
    if (FSubstituiDuplicata) {
      P->SetSubstituiDuplicata(true);
      G->SetSubstituiDuplicata(true);
    }
    FDAOMovPar[k] = P;
    FDAOMovParPgto[k] = G;
  }
  FListaNF.clear();
  FCodigosUsados.clear();
}

std::vector<TDAOFactory*> TImportacaoDuplicatasMGR::PreencheListaDao() {
  FListaDAO.clear();
  for (TMovParMGR* p : FDAOMovPar)
    if (p) FListaDAO.push_back(p);
  for (TMovParPgtoMGR* p : FDAOMovParPgto)
    if (p) FListaDAO.push_back(p);
  return FListaDAO;
}

bool TImportacaoDuplicatasMGR::ExisteRegistroParaImportar() {
  PreencheListaDao();
  for (long long n : FQtdGuardadas)
    if (n > 0) return true;
  for (TDAOFactory* d : FListaDAO)
    if (d && !d->IsEmpty()) return true;
  return false;
}

// ---- the run -------------------------------------------------------------------------------------

void TImportacaoDuplicatasMGR::ExecutaImportacaoKVT() {
  FPelaFachada = true;
  Execute();
}

void TImportacaoDuplicatasMGR::Execute() {
  TImportacao_Padrao_MGR::Execute();
  FCancelado = FInterrompido = false;
  FLinhasLidas = 0;
  FDadosEmpresa.clear();
  FechaGuardadas();
  if (FCriaNodos || !FDAOMovPar[0]) CriaDAONodos();
  const bool wPulvo = FTipoImportacaoAutomatica == tiaPulvo;
  if (!wPulvo) FQtdArq = static_cast<int>(FListaArquivosTXT.size());
  FArquivosImportados = 0;
  if (FStatus) FStatus->setProcessCaption("Carregando arquivos, aguarde...");
  try {
    for (size_t i = 0; i < FListaArquivosTXT.size(); ++i) {
      ++FArquivosImportados;
      if (FStatus) {
        FStatus->setPrimaryStatusLabel(wPulvo ? "Arquivo " + std::to_string(FArquivosImportados) + "/" +
                                                    std::to_string(FQtdArq)
                                              : "Arquivo: " + std::filesystem::path(FListaArquivosTXT[i]).filename().string());
        FStatus->setPrimaryStatusProgress(FArquivosImportados * 100 / std::max(1, FQtdArq));
      }
      if (Cancelado()) {
        FCancelado = true;
        break;
      }
      MemoriaLimpa();
      if (wPulvo) {
        FIdPulvo = i < FIdsPulvo.size() ? FIdsPulvo[i] : 0;
        FArquivoAtual.clear();
        LeLinhas({FListaArquivosTXT[i]}, std::string());
      } else {
        FIdPulvo = 0;
        const std::string& a = FListaArquivosTXT[i];
        std::error_code e;
        if (!std::filesystem::is_regular_file(a, e)) throw Exception("Arquivo não encontrado: " + a);
        // Streamed: the file is never held whole.
        TStringListReader r;
        r.OpenFile(a);
        FArquivoAtual = a;
        const int wTotal = std::max(1, r.GetCount());
        int wIndice = 0;
        for (r.First(); !r.FEof && !FCancelado; r.Next(), ++wIndice) LeLinha(r.GetStr(), wIndice, wTotal);
      }
      if (FCancelado) break;
    }
  } catch (const std::exception& e) {
    // A line that does not convert stops the run: nothing of it stays staged.
    FInterrompido = true;
    FechaGuardadas();
    for (TMovParMGR* p : FDAOMovPar)
      if (p) p->EmptyDataSetDao();
    for (TMovParPgtoMGR* p : FDAOMovParPgto)
      if (p) p->EmptyDataSetDao();
    GetInconsistencias()->Add_Erro(std::string(e.what()));
  }
  if (!wPulvo) ChamaProcessoTreeView();
  FPelaFachada = false;
}

void TImportacaoDuplicatasMGR::LeLinhas(const std::vector<std::string>& prLinhas, const std::string& prArquivo) {
  FArquivoAtual = prArquivo;
  for (size_t i = 0; i < prLinhas.size() && !FCancelado; ++i)
    LeLinha(prLinhas[i], static_cast<int>(i), static_cast<int>(prLinhas.size()));
}

void TImportacaoDuplicatasMGR::LeLinha(const std::string& prLinha, int prIndice, int prTotal) {
  if (FStatus && (prIndice & 63) == 0) {
    FStatus->setSecondaryStatusLabel("Extraindo duplicatas...");
    FStatus->setSecondaryStatusProgress(static_cast<int>(prIndice * 100LL / std::max(1, prTotal)));
  }
  if ((prIndice & 63) == 0 && Cancelado()) {
    FCancelado = true;
    return;
  }
  FNumeroLinha = prIndice + 1;
  if (Trim(prLinha).empty()) return;
  ++FLinhasLidas;
  FArrCampos = ValoresLinhaLeiaute(prLinha);
  FLimpas.resize(FArrCampos.size());
  for (size_t i = 0; i < FArrCampos.size(); ++i) FLimpas[i] = SemAspasDup(Trim(FArrCampos[i]));
  SetDados(prIndice);
}

void TImportacaoDuplicatasMGR::MemoriaLimpa() {
  FParticipanteChave.clear();
  FSalvawCodTer = 0;
  FSalvaDtEmissao = TDateTime();
  FSalvaNumDocIni.clear();
  FSalvaNumDocFim.clear();
  FSalvaSerie.clear();
  FSalvaEspecie.clear();
  FSalvaModelo.clear();
  FSalvaTipoLan.clear();
}

// ---- the current line ------------------------------------------------------------------------------

std::string TImportacaoDuplicatasMGR::Coluna(int prColuna) const {
  if (prColuna < 1 || prColuna > static_cast<int>(FArrCampos.size())) return std::string();
  return Trim(FArrCampos[static_cast<size_t>(prColuna - 1)]);
}

const std::string& TImportacaoDuplicatasMGR::Limpa(int prColuna) const {
  static const std::string cVazia;
  if (prColuna < 1 || prColuna > static_cast<int>(FLimpas.size())) return cVazia;
  return FLimpas[static_cast<size_t>(prColuna - 1)];
}

void TImportacaoDuplicatasMGR::LinhaInvalida(const std::string& prMotivo) const {
  std::string w = "Linha " + std::to_string(FNumeroLinha);
  if (!FArquivoAtual.empty()) w += " do arquivo " + std::filesystem::path(FArquivoAtual).filename().string();
  throw Exception(w + ": " + prMotivo + ": nada foi importado.");
}

bool TImportacaoDuplicatasMGR::LeValorDuplicata(const std::string& prTexto, Currency& prValor) {
  const std::string s = Trim(prTexto);
  prValor = Currency();
  if (s.empty()) return true;
  size_t i = (s[0] == '-' || s[0] == '+') ? 1 : 0;
  size_t wDigitos = 0, wPontos = 0;
  for (size_t j = i; j < s.size(); ++j) {
    if (s[j] == '.')
      ++wPontos;
    else if (s[j] >= '0' && s[j] <= '9')
      ++wDigitos;
    else
      return false;
  }
  if (wDigitos == 0 || wPontos > 1) return false;
  try {
    prValor = Currency::Parse(StringReplace(s, ".", ",", {}));
  } catch (...) {
    return false;
  }
  return true;
}

Currency TImportacaoDuplicatasMGR::Valor(int prColuna) const {
  Currency w;
  const std::string& t = Limpa(prColuna);
  if (!LeValorDuplicata(t, w)) LinhaInvalida("o valor \"" + t + "\" da coluna " + std::to_string(prColuna) + " não é um número");
  return w;
}

TDateTime TImportacaoDuplicatasMGR::DataColuna(int prColuna) const {
  const std::string& t = Limpa(prColuna);
  if (t.empty()) return TDateTime();
  TDateTime w;
  if (t.size() != 8 || !SoDigitosDup(t) ||
      !TryEncodeDate(std::stoi(t.substr(0, 4)), std::stoi(t.substr(4, 2)), std::stoi(t.substr(6, 2)), w))
    LinhaInvalida("a data \"" + t + "\" da coluna " + std::to_string(prColuna) + " não é uma data AAAAMMDD válida");
  return w;
}

int TImportacaoDuplicatasMGR::InteiroColuna(int prColuna) const {
  const std::string& t = Limpa(prColuna);
  if (t.empty()) return 0;
  int w = 0;
  if (!SoDigitosDup(t) || !TryStrToInt(t, w))
    LinhaInvalida("o número \"" + t + "\" da coluna " + std::to_string(prColuna) + " não é um número inteiro");
  return w;
}

TImportacaoDuplicatasMGR::TTipoLinha TImportacaoDuplicatasMGR::TipoLinha(const std::string& prTexto) {
  const std::string t = AnsiUpperCase(SemAspasDup(prTexto));
  struct TPar {
    const char* Texto;
    const char* Codigo;
    int Tipo;
    bool Provisao;
  };
  static const TPar cPares[] = {{"Provisão Entrada", "E", 1, true},
                                {"Pagamento Entrada", "PE", 1, false},
                                {"Provisão Saida", "S", 2, true},
                                {"Pagamento Saida", "PS", 2, false},
                                {"Provisão Serviço", "R", 3, true},
                                {"Pagamento Serviço", "PR", 3, false},
                                {"Provisão demais documentos", "D", 4, true},
                                {"Pagamento demais documentos", "PD", 4, false}};
  for (const auto& p : cPares)
    if (t == AnsiUpperCase(p.Texto) || t == p.Codigo) return {p.Tipo, p.Provisao};
  return {};
}

std::string TImportacaoDuplicatasMGR::ModeloDoRegistro(const std::string& prTexto) {
  if (!FModelosLidos) {
    FModelosLidos = true;
    for (const auto& l : TConexaoBanco::Atual().ConsultaSQL("select BDMODELO, BDMODELOSTR from OKA_BASE_TTABMODELOLAN")) {
      const std::string wNumero = l[0].AsStringDef();
      if (!l[1].IsNull() && !Trim(l[1].AsString()).empty()) FModelos.emplace(AnsiUpperCase(Trim(l[1].AsString())), wNumero);
      FModelos.emplace("#" + wNumero, wNumero);
    }
  }
  const std::string t = AnsiUpperCase(SemAspasDup(prTexto));
  if (t.empty()) return std::string();
  if (auto i = FModelos.find(t); i != FModelos.end()) return i->second;
  // By the model number (without its leading zeros: "01" is 1).
  if (SoDigitosDup(t)) {
    const std::string n = std::to_string(StrToIntDef(t, -1));
    if (auto i = FModelos.find("#" + n); i != FModelos.end()) return i->second;
  }
  return std::string();
}

Variant TImportacaoDuplicatasMGR::DadoEmpresa(const char* prColuna) {
  for (const auto& [c, v] : FDadosEmpresa)
    if (c == prColuna) return v;
  TDateTime d = FDataIni.Value > 0 ? FDataIni : FDtEmissao;
  if (d.Value <= 0) d = Now();
  int a = 0, m = 0, dd = 0;
  DecodeDate(d, a, m, dd);
  TTextoSQL s("select first 1 E.");
  s.Identificador(prColuna) << " from SP_CONSULTAEMPRESAS_SIS(" << (a * 100 + m) << ", " << FCodEmp << ", 0) E";
  const auto r = TConexaoBanco::Atual().ConsultaSQL(s.Texto());
  FDadosEmpresa.push_back({prColuna, r.empty() ? Variant() : r[0][0]});
  return FDadosEmpresa.back().second;
}

// ---- one line ------------------------------------------------------------------------------------

void TImportacaoDuplicatasMGR::SetDados(int /*prLinha*/) {
  const int n = static_cast<int>(FArrCampos.size());
  if (n >= 31) FDtEmissao = DataColuna(7);
  const TDateTime wPagamento = DataColuna(18);
  const TDateTime wData = wPagamento.Value > 0 ? wPagamento : FDtEmissao;
  bool wAceita = true;
  const bool wIni = FDataIni.Value > 0, wFim = FDataFim.Value > 0;
  if (wIni && std::floor(wData.Value) < std::floor(FDataIni.Value)) wAceita = false;
  if (wFim && std::floor(wData.Value) > std::floor(FDataFim.Value)) wAceita = false;
  if ((wIni || wFim) && wData.Value <= 0) wAceita = false;
  if (FTipoImportacaoAutomatica == tiaPulvo || FTipoImportacaoAutomatica == tiaTrovo) wAceita = true;
  const TTipoLinha t = TipoLinha(Coluna(2));
  if (FTipoImportacaoAutomatica != tiaTrovo && wAceita && FComboTipoLanc) {
    const int wSel = FComboTipoLanc->ItemIndex();
    if (wSel > 0 && wSel != t.Tipo) wAceita = false;
  }
  if (!wAceita || t.Tipo == 0) return;
  FCNPJ = Limpa(3);
  if (n >= 31) {
    FNumDocIni = Limpa(5);
    FNumDocFim = Limpa(6).empty() ? FNumDocIni : Limpa(6);
    FSerie = Limpa(9);
    FEspecie = Limpa(10);
    FModelo = ModeloDoRegistro(Coluna(11));
  }
  SetDuplicatas(t.Tipo, t.Provisao);
}

bool TImportacaoDuplicatasMGR::GetExisteParticipante(int prTipo, int& prCodTer, std::string& prNomeTer) {
  const TTabelasDuplicata& k = cTiposDuplicata[prTipo - 1];
  // The lines of one document follow each other: the answer of the previous line's document serves.
  const std::string wChave = std::to_string(prTipo) + "|" + FCNPJ + "|" + Limpa(4) + "|" + FSerie + "|" +
                             FEspecie + "|" + FModelo + "|" + FNumDocIni + "|" + std::to_string(FDtEmissao.Value);
  if (wChave == FParticipanteChave) {
    prCodTer = FParticipanteCodigo;
    prNomeTer = FParticipanteNome;
    return FParticipanteAchou;
  }
  const std::string wMascara = TCNPJ_CPF_CEI_CAEPF_KVT::GetMascara_CCNPJ_CCPF_CCEI_CAEPF(FCNPJ);
  const bool wF100 = prTipo == 4;
  TConsultaDup w("select first 1 T.BDCODTER, T.BDNOME from VW_TTERCEIRO_SIMPLES T where T.BDCGCTER = ");
  w.Literal(wMascara);
  const std::string wIE = Limpa(4);
  if (!wIE.empty() && !FNaoVerificaIEParticipante) {
    std::string wIELimpa;
    for (char c : wIE)
      if (c != '.' && c != '-' && c != '/' && c != ' ') wIELimpa += c;
    w << " and (replace(replace(replace(replace(coalesce(T.BDIETER, ''), ' ', ''), '.', ''), '-', ''), '/', '') = ";
    w.Literal(wIELimpa) << " or T.BDIETER = ";
    w.Literal(wIE) << ")";
  }
  w << " and exists (select 1 from ";
  w.Identificador(k.Tabela) << " M where M.BDCODEMP = " << FCodEmp << " and M.BDCODTER = T.BDCODTER";
  if (!FSerie.empty() && !wF100) {
    w << " and M.BDSERIE = ";
    w.Literal(FSerie);
  }
  if (!FEspecie.empty() && !wF100) {
    w << " and M.BDESPECIE = ";
    w.Literal(FEspecie);
  }
  if (!FModelo.empty() && prTipo != 3 && !wF100) w << " and M.BDMODELO = " << StrToIntDef(FModelo, 0);
  if (!FNumDocIni.empty()) {
    if (wF100) w << " and M.BDNUMDOC = ";
    else w << " and M.BDNUMDOCINI = ";
    w.Literal(FNumDocIni);
  }
  if (FDtEmissao.Value > 0) {
    w << " and M.";
    w.Identificador(k.Data) << (wF100 || FNumDocIni.empty() ? TTextoSQL::TTrecho(" = ") : cDataForaDoIndice);
    w.Data(FDtEmissao);
  }
  w << ")";
  const auto r = w.Linhas();
  FParticipanteChave = wChave;
  FParticipanteAchou = !r.empty();
  FParticipanteCodigo = r.empty() ? 0 : static_cast<int>(r[0][0].AsInt64Def());
  FParticipanteNome = r.empty() ? std::string() : r[0][1].AsStringDef();
  prCodTer = FParticipanteCodigo;
  prNomeTer = FParticipanteNome;
  return FParticipanteAchou;
}

bool TImportacaoDuplicatasMGR::TerceiroIsento(const std::string& prCNPJ, int prCodTer) {
  TConsultaDup w("select first 1 1 from VW_TTERCEIRO where BDIETER = 'ISENTO' and ");
  if (prCodTer != 0) {
    w << "BDCODTER = " << prCodTer;
  } else {
    w << "BDCGCTER = ";
    w.Literal(TCNPJ_CPF_CEI_CAEPF_KVT::GetMascara_CCNPJ_CCPF_CCEI_CAEPF(prCNPJ));
  }
  return !w.Linhas().empty();
}

std::string TImportacaoDuplicatasMGR::MontaMensagemNaoVinculada(int prTipo) {
  std::string m =
      "Movimento: /*mov*/, Parcela: /*par*/ - da nota /*numdocini*/ não encontrada. Verifique os campos de vínculo: "
      "/*CNPJ, *//*I.E e U.F. do participante, *//*número do documento inicial e final, *//*data, *//*série, "
      "*//*espécie, *//*modelo *//*e CFOP */devem ser idênticos ao lançamento no sistema.";
  const bool wExterior = UpperCase(Limpa(8)) == "EX";
  const bool wF100 = prTipo == 4;
  auto troca = [&](const std::string& prMarca, const std::string& prValor, bool prSome) {
    m = StringReplace(m, prMarca, prValor.empty() && !prSome ? std::string("__") : prValor, {rfReplaceAll});
  };
  troca("/*mov*/", cTiposDuplicata[prTipo - 1].Mov, false);
  troca("/*par*/", Coluna(1), false);
  troca("/*numdocini*/", FNumDocIni, false);
  troca("/*CNPJ, */", wExterior ? "" : "CNPJ, ", true);
  troca("/*I.E e U.F. do participante, */", wExterior ? "" : "I.E e U.F. do participante, ", true);
  troca("/*número do documento inicial e final, */",
        wF100 ? "número do documento inicial " : "número do documento inicial e final, ", true);
  troca("/*data, */", wF100 ? "e data " : "data, ", true);
  troca("/*série, */", wF100 ? "" : "série, ", true);
  troca("/*espécie, */", wF100 ? "" : "espécie, ", true);
  troca("/*modelo */", wF100 ? "" : prTipo == 3 ? "Tipo de lançamento " : "modelo ", true);
  troca("/*e CFOP */", wF100 ? "" : "e CFOP ", true);
  return m;
}

int TImportacaoDuplicatasMGR::GetCodTipoBaixa(const std::string& prLetra, TMovParPgtoMGR* prPgto) {
  static const std::pair<const char*, int> cLetras[] = {{"P", 1}, {"", 1}, {"D", 2}, {"M", 3},
                                                        {"J", 4}, {"O", 5}, {"C", 6}};
  for (const auto& [l, c] : cLetras)
    if (prLetra == l) {
      prPgto->SetTIPOBAIXA_MGR(TipoBaixaDoCodigo(c));
      return c;
    }
  return -1;
}

void TImportacaoDuplicatasMGR::SetDuplicatas(int prTipo, bool prProvisao) {
  const TTabelasDuplicata& k = cTiposDuplicata[prTipo - 1];
  const int n = static_cast<int>(FArrCampos.size());
  const bool wPulvo = FTipoImportacaoAutomatica == tiaPulvo;
  const bool wExterior = UpperCase(Limpa(8)) == "EX";
  const bool wF100 = prTipo == 4, wSer = prTipo == 3;
  int wCodTer = 0;
  std::string wNomeTer;
  const bool wAchouTer = GetExisteParticipante(prTipo, wCodTer, wNomeTer);
  // Services: provided (BDTIPLAN 0) when column 12 begins with a digit above 3, else taken (1).
  int wTipLan = 1;
  if (wSer) {
    const std::string c12 = Limpa(12);
    const int d = !c12.empty() && c12[0] >= '0' && c12[0] <= '9' ? c12[0] - '0' : 0;
    wTipLan = d > 3 ? 0 : 1;
  }
  const bool wMesmo = !wSer && FSalvaTipoLan == k.Tag && wCodTer == FSalvawCodTer &&
                      FDtEmissao.Value == FSalvaDtEmissao.Value && FNumDocIni == FSalvaNumDocIni &&
                      (wF100 || (FNumDocFim == FSalvaNumDocFim && SameText(FSerie, FSalvaSerie) &&
                                 SameText(FEspecie, FSalvaEspecie) && FModelo == FSalvaModelo));
  if (!wMesmo) {
    // The entry lookup.
    TConsultaDup w("select M.BDCHAVE, M.BDCONDPGTO, ");
    if (k.Itens)
      w << "I.BDCODNAT, SN.BDCODATIVSIMPNAC, SN.BDCODBASESN, SN.BDCODPLANOCONFSN, SN.BDCODTIPOIMPPIS, "
           "SN.BDCODTIPOIMPCOFINS, SN.BDCODTIPOIMPCSLL, SN.BDCODTIPOIMPICMS, SN.BDCODTIPOIMPINSSCPP, "
           "SN.BDCODTIPOIMPIRPJ, SN.BDCODTIPOIMPIPI, SN.BDCODTIPOIMPISS, 0, 0, M.";
    else
      w << "0, null, null, null, null, null, null, null, null, null, null, null, M.BDIND_OPER, M.BDCODTIPODOC, M.";
    w.Identificador(k.Data) << " from ";
    w.Identificador(k.Tabela) << " M";
    if (k.Itens) {
      w << " left join ";
      w.Identificador(k.Itens) << " I on (I.BDCODEMP = M.BDCODEMP and I.BDCHAVE = M.BDCHAVE) left join ";
      w.Identificador(k.SN) << " SN on (SN.BDCODEMP = I.BDCODEMP and SN.BDCHAVE = I.BDCHAVE and SN.BDORDEM = I.BDORDEM)";
    }
    if (wSer && !wExterior) w << " left join VW_TTERCEIRO T on (T.BDCODTER = M.BDCODTER)";
    w << " where M.BDCODEMP = " << FCodEmp << " and M.";
    w.Identificador(k.Data) << (wF100 ? TTextoSQL::TTrecho(" = ") : cDataForaDoIndice);
    w.Data(FDtEmissao);
    if (!wPulvo) w << " and M.BDCONDPGTO = 1";
    auto wModelo = [&]() {
      if (FModelo.empty())
        w << " and M.BDMODELO is null";
      else
        w << " and M.BDMODELO = " << StrToIntDef(FModelo, 0);
    };
    auto wSerie = [&](bool prNuloVazio) {
      if (FSerie.empty() && prNuloVazio) {
        w << " and (M.BDSERIE is null or M.BDSERIE = '')";
        return;
      }
      w << " and upper(coalesce(M.BDSERIE, '')) = ";
      w.Literal(AnsiUpperCase(FSerie));
    };
    if (wF100) {
      if (!FNumDocIni.empty()) {
        w << " and M.BDNUMDOC = ";
        w.Literal(FNumDocIni);
      }
      if (!wExterior && wAchouTer) w << " and M.BDCODTER = " << wCodTer;
    } else if (wSer) {
      w << " and M.BDTIPLAN = " << wTipLan;
      wSerie(false);
      w << " and M.BDNUMDOCINI = ";
      w.Literal(FNumDocIni) << " and M.BDNUMDOCFIM = ";
      w.Literal(FNumDocFim);
      if (wExterior) {
        w << " and M.BDESPECIE = ";
        w.Literal(FEspecie);
        wModelo();
        w << " and I.BDCODNAT = " << StrToIntDef(SoNumeros(Limpa(12)), 0);
      } else {
        if (wAchouTer) w << " and M.BDCODTER = " << wCodTer;
        w << " and T.BDCGCTER = ";
        w.Literal(TCNPJ_CPF_CEI_CAEPF_KVT::GetMascara_CCNPJ_CCPF_CCEI_CAEPF(FCNPJ));
        const std::string wIE = Limpa(4);
        if (!wIE.empty() && !FNaoVerificaIEParticipante) {
          std::string wIELimpa;
          for (char c : wIE)
            if (c != '.' && c != '-' && c != '/') wIELimpa += c;
          w << " and (T.BDIETER = ";
          w.Literal(wIE) << " or replace(replace(replace(coalesce(T.BDIETER, ''), '.', ''), '-', ''), '/', '') = ";
          w.Literal(wIELimpa) << ")";
        } else if (TerceiroIsento(FCNPJ, wAchouTer ? wCodTer : 0)) {
          w << " and T.BDIETER = 'ISENTO'";
        }
      }
    } else {
      w << " and M.BDNUMDOCINI = ";
      w.Literal(FNumDocIni);
      if (wExterior) {
        if (!FSerie.empty()) wSerie(false);
        else w << " and M.BDSERIE is null";
        w << " and M.BDESPECIE = ";
        w.Literal(FEspecie);
        wModelo();
        if (prTipo == 2) {
          w << " and M.BDNUMDOCFIM = ";
          w.Literal(FNumDocFim);
        }
      } else {
        wModelo();
        wSerie(false);
        if (prTipo == 2) {
          w << " and M.BDNUMDOCFIM = ";
          w.Literal(FNumDocFim);
        }
        w << " and M.BDCODTER = " << wCodTer;
      }
    }
    if (k.Itens) w << " order by M.BDCODEMP, M.BDCHAVE, I.BDORDEM";
    const auto r = w.Linhas();
    FLanc = TLancamentoAchado();
    FAchouLancamento = false;
    if (!r.empty()) {
      // Services: the last row's values and the last nature above 0; the others the first row's.
      const auto& l = wSer ? r.back() : r.front();
      FLanc.Chave = static_cast<int>(l[0].AsInt64Def());
      FLanc.CondPgto = l[1].IsNull() ? 1 : static_cast<int>(l[1].AsInt64Def());
      FLanc.CodNat = static_cast<int>(l[2].AsInt64Def());
      if (wSer)
        for (const auto& x : r)
          if (x[2].AsInt64Def() > 0) FLanc.CodNat = static_cast<int>(x[2].AsInt64Def());
      FLanc.AtivSN = l[3];
      FLanc.BaseSN = l[4];
      FLanc.PlanoConfSN = l[5];
      for (int i = 0; i < 8; ++i) FLanc.TipoImp[i] = l[static_cast<size_t>(6 + i)];
      FLanc.IndOper = static_cast<int>(l[14].AsInt64Def());
      FLanc.CodTipoDoc = static_cast<int>(l[15].AsInt64Def());
      if (!l[16].IsNull()) FLanc.Data = l[16].AsDateTime();
    }
    FSalvawCodTer = wCodTer;
    FSalvaDtEmissao = FDtEmissao;
    FSalvaNumDocIni = FNumDocIni;
    FSalvaNumDocFim = FNumDocFim;
    FSalvaSerie = FSerie;
    FSalvaEspecie = FEspecie;
    FSalvaModelo = FModelo;
    FSalvaTipoLan = k.Tag;
    if (!r.empty()) {
      TListaPK wPK;
      wPK.Add("BDIDPULVO", Variant(FIdPulvo));
      if (FLanc.CondPgto == 0) {
        GetInconsistencias()->Add_Erro("Documentos Fiscal com condição de pagamento 1- A vista", true, &wPK,
                                       ciDuplicata_AVista);
        FSalvaTipoLan.clear();
        return;
      }
      if (FLanc.CondPgto == 2) {
        GetInconsistencias()->Add_Erro("Documentos Fiscal com condição de pagamento 3- Outras", true, &wPK,
                                       ciDuplicata_Outras);
        FSalvaTipoLan.clear();
        return;
      }
      FAchouLancamento = true;
    }
  }
  const int wChave = FAchouLancamento ? FLanc.Chave : 0;
  if (!FAchouLancamento) {
    TListaPK wPK;
    wPK.Add("BDIDPULVO", Variant(FIdPulvo));
    GetInconsistencias()->Add_Atencao(MontaMensagemNaoVinculada(prTipo), true, &wPK);
    if (wPulvo) return;
  }
  // The document an installment was staged for, as a payment of it without an entry of its own
  // names it: the kind and the participant besides the number, series, species and model (another
  // supplier's note, or an exit, of the same number is another document).
  const std::string wChaveDoc = std::to_string(prTipo) + "|" +
                                TCNPJ_CPF_CEI_CAEPF_KVT::GetMascara_CCNPJ_CCPF_CCEI_CAEPF(FCNPJ) + "|" + Coluna(1) +
                                "|" + FNumDocIni + "|" + FNumDocFim + "|" + FSerie + "|" + FEspecie + "|" + FModelo;
  const int wOrdem = InteiroColuna(1);
  auto wRetidos = [&](TDAOFactory& d) {
    static const char* const cCampos[] = {"BDVALORRETPIS",  "BDVALORRETCOFINS", "BDVALORRETCSLL",
                                          "BDVALORRETIRRF", "BDVALORRETISSQN",  "BDVALORRETINSS"};
    for (int i = 0; i < 6; ++i) PoeMoedaDup(d, cCampos[i], Valor(23 + i));
  };
  auto wNumero = [&](const std::string& prTexto, int prColuna) -> Variant {
    if (prTexto.empty()) return Variant();
    int v = 0;
    if (!SoDigitosDup(prTexto) || !TryStrToInt(prTexto, v))
      LinhaInvalida("o número \"" + prTexto + "\" da coluna " + std::to_string(prColuna) + " não é um número inteiro");
    return Variant(v);
  };

  if (prProvisao) {
    TParcelaLida r;
    r.Valores = prTipo != 2 || n >= 31;
    // Everything the row takes is read before it is staged: a column that does not convert leaves
    // nothing behind.
    if (r.Valores) {
      r.Vencimento = DataColuna(17);
      r.Valor = Valor(16);
      r.Bruto = r.Valor;
      for (int c = 23; c <= 30; ++c) r.Bruto = r.Bruto + Valor(c);
      for (int i = 0; i < 6; ++i) r.Retidos[i] = Valor(23 + i);
      r.Duplicata = Limpa(20);
      r.Promissoria = Limpa(21);
      r.Recibo = Limpa(22);
    }
    r.NrDoc = wSer ? Variant(FNumDocFim) : wNumero(FNumDocIni, 5);
    r.IdPulvo = wPulvo ? FIdPulvo : 0;
    r.Chave = wChave;
    if (wChave != 0) FListaNF[wChaveDoc] = wChave;
    r.Ordem = wOrdem;
    r.LancExiste = FAchouLancamento;
    r.CodNat = !wF100 && FLanc.CodNat > 0 ? FLanc.CodNat : 0;
    r.CodTer = wCodTer > 0 ? wCodTer : 0;
    if (FLanc.Data.Value > 0) {
      int a = 0, m = 0, d = 0;
      DecodeDate(FLanc.Data, a, m, d);
      char b[16];
      std::snprintf(b, sizeof b, "%02d/%02d/%04d", d, m, a);
      r.DataLanc = b;
    }
    if (RevisaoEmPacotes())
      GuardaParcela(prTipo, r);
    else
      PoeParcela(*FDAOMovPar[prTipo - 1], r);
    return;
  }

  // A payment.
  TMovParPgtoMGR& G = *FDAOMovParPgto[prTipo - 1];
  int wCodPgto = n >= 32 ? StrToIntDef(Limpa(32), 0) : 0;
  const TDateTime wDataPgto = DataColuna(18);
  const Currency wValorPgto = Valor(16);
  for (int c = 23; c <= 28; ++c) Valor(c);
  const Variant wNumIni = wSer ? Variant(FNumDocIni) : wNumero(FNumDocIni, 5);
  const Variant wNumFim = wSer ? Variant(FNumDocFim) : (prTipo == 2 ? wNumero(FNumDocFim, 6) : Variant());
  int wChavePgto = wChave;
  if (wChavePgto == 0)
    if (auto i = FListaNF.find(wChaveDoc); i != FListaNF.end()) wChavePgto = i->second;
  if (wCodPgto <= 0 && wChavePgto > 0) {
    // A payment the books hold already (same installment, date, value and settlement), not yet
    // taken by a line of this run, keeps its code: a file imported again is told as stored (or
    // replaces it, when the plan says so), never stored twice.
    TConsultaDup q("select BDCODPGTOPAR from ");
    q.Identificador(G.GetTabelas().Pagamento) << " where BDCODEMP = " << FCodEmp << " and BDCHAVE = " << wChavePgto
                                              << " and BDORDEMPAR = " << wOrdem << " and BDVALORPGTOPAR = " << wValorPgto
                                              << " and BDDATAPGTOPAR = ";
    q.Data(wDataPgto) << " order by BDCODPGTOPAR";
    for (const auto& l : q.Linhas()) {
      const int c = static_cast<int>(l[0].AsInt64Def());
      if (FCodigosUsados.insert({prTipo, wChavePgto, wOrdem, c}).second) {
        wCodPgto = c;
        break;
      }
    }
  }
  if (wCodPgto <= 0) {
    // The server's next code for the kind (0 incoming, 1 outgoing, 2 services, 3 other documents):
    // one sequence per company, so two payments of one installment never share a code.
    wCodPgto = TMovParPgtoMGR::GetNovoCodigoPagamento(prTipo - 1, FCodEmp, wChavePgto, wOrdem);
  }
  FCodigosUsados.insert({prTipo, wChavePgto, wOrdem, wCodPgto});
  G.Append();
  if (wPulvo) PoeInteiroDup(G, "BDIDPULVO", FIdPulvo);
  if (n >= 31) {
    PoeTextoDup(G, "BDNUMEROCHEQUE", Limpa(19));
    PoeTextoDup(G, "BDDUPLICATAPAR", Limpa(20));
    PoeTextoDup(G, "BDPROMISSPAR", Limpa(21));
    PoeTextoDup(G, "BDRECIBOPAR", Limpa(22));
  }
  if (wAchouTer) {
    PoeInteiroDup(G, "BDCODTER", wCodTer);
    PoeTextoDup(G, "BDNOMETER", wNomeTer);
  }
  G.SetCODEMP(FCodEmp);
  G.SetCHAVE(wChavePgto);
  G.SetORDEMPAR(wOrdem);
  G.SetCODPGTOPAR(wCodPgto);
  G.SetVALORPGTOPAR(wValorPgto);
  if (wDataPgto.Value > 0) G.SetDATAPGTOPAR(wDataPgto);
  PoeCampoDup(G, "BDNUMDOCINI", wNumIni);
  if (prTipo == 2 || wSer) PoeCampoDup(G, "BDNUMDOCFIM", wNumFim);
  PoeCampoDup(G, "BDCHAVECONFONLINE", Variant());
  const Variant wPlano = DadoEmpresa("BDCODPLANOONLINE");
  PoeCampoDup(G, "BDCODPLANOONLINE", wPlano);
  int wTipoBaixa = 0;
  if (n >= 31) {
    wTipoBaixa = GetCodTipoBaixa(Limpa(31), &G);
    G.SetCODTIPOBAIXA(wTipoBaixa);
  }
  // The payment's account: payables (incoming, services taken, other documents of acquisition)
  // column 14, receivables column 13; a discount the other column first.
  const bool wPagar = prTipo == 1 || (wSer && wTipLan == 1) || (wF100 && FLanc.IndOper == 1);
  const std::string c13 = Limpa(13), c14 = Limpa(14);
  std::string wConta;
  if (wPagar)
    wConta = wTipoBaixa == 2 ? (c13.empty() ? c14 : c13) : c14;
  else
    wConta = wTipoBaixa == 2 ? (c14.empty() ? c13 : c14) : c13;
  PoeTextoDup(G, "BDAPELIDOCONTA", wConta);
  wRetidos(G);
  if (!wF100) {
    const bool wSN = !wSer || wTipoBaixa == 1;
    if (wSN) {
      PoeCampoDup(G, "BDCODATIVSIMPNAC", FLanc.AtivSN);
      PoeCampoDup(G, "BDCODBASESN", FLanc.BaseSN);
    }
    PoeCampoDup(G, "BDCODPLANOCONFSN", FLanc.PlanoConfSN);
    for (int i = 0; i < 8; ++i) PoeCampoDup(G, cTiposImpDup[i], FLanc.TipoImp[i]);
    if (FLanc.CodNat > 0) PoeInteiroDup(G, "BDCODNAT", FLanc.CodNat);
  }
  PoeMoedaDup(G, "BDVALORCOFINSLP", Currency());
  PoeMoedaDup(G, "BDVALORPISLP", Currency());
  if (wSer) PoeInteiroDup(G, "BDTIPLAN", wTipLan);
  if (wF100) {
    PoeInteiroDup(G, "BDIND_OPER", FLanc.IndOper - 1 < 0 ? 0 : FLanc.IndOper - 1);
    PoeInteiroDup(G, "BDCODTIPODOC", FLanc.CodTipoDoc);
  }
  G.Post();
  const int wTipoConta = FComboTipoConta ? FComboTipoConta->ItemIndex() : 0;
  if (!G.GetValidaContaPesquisa(wTipoConta)) {
    const std::string wInicio = "Pagamento chave - '" + std::to_string(wChavePgto) + "', parcela - '" + Coluna(1) +
                                "', pgto - '" + std::to_string(wCodPgto) + "'";
    TListaPK wPK = G.GetObjListaPK();
    GetInconsistencias()->Add_Atencao(
        wInicio + (wTipoConta == 1 ? ": Este registro contém código como conta e no filtro foi informado apelido da conta."
                                   : ": Este registro contém apelido como conta e no filtro foi informado código da conta."),
        true, &wPK);
    if (G.FindField("BDINCONSISTENTE")) {
      G.Edit();
      PoeInteiroDup(G, "BDINCONSISTENTE", 1);
      G.Post();
    }
  }
}

// ---- installments set aside for the review in packets -----------------------------------------------

void TImportacaoDuplicatasMGR::PoeParcela(TMovParMGR& P, const TParcelaLida& r) {
  P.Append();
  if (FTipoImportacaoAutomatica == tiaPulvo) PoeInteiroDup(P, "BDIDPULVO", r.IdPulvo);
  P.SetCODEMP(FCodEmp);
  P.SetCHAVE(r.Chave);
  P.SetORDEMPAR(r.Ordem);
  P.SetPARCELAPAR(r.Ordem);
  if (r.Valores) {
    if (r.Vencimento.Value > 0) P.SetDATAVENCTOPAR(r.Vencimento);
    P.SetDUPLICATAPAR(r.Duplicata);
    P.SetPROMISSPAR(r.Promissoria);
    P.SetRECIBOPAR(r.Recibo);
    P.SetVALORPAR(r.Valor);
    P.SetVALORBRUTO(r.Bruto);
    static const char* const cCampos[] = {"BDVALORRETPIS",  "BDVALORRETCOFINS", "BDVALORRETCSLL",
                                          "BDVALORRETIRRF", "BDVALORRETISSQN",  "BDVALORRETINSS"};
    for (int i = 0; i < 6; ++i) PoeMoedaDup(P, cCampos[i], r.Retidos[i]);
  }
  PoeTextoDup(P, "BDLANCEXISTE", r.LancExiste ? "TRUE" : "FALSE");
  if (r.CodNat > 0) PoeInteiroDup(P, "BDCODNAT", r.CodNat);
  if (r.CodTer > 0) PoeInteiroDup(P, "BDCODTER", r.CodTer);
  PoeCampoDup(P, "BDNRDOC", r.NrDoc);
  if (!r.DataLanc.empty()) PoeTextoDup(P, "BDDATALANC", r.DataLanc);
  P.Post();
}

namespace uImportacaoDuplicatasMGR_ {

// The work file's records: numbers as they are in memory, texts after their length.
template <class T>
void GravaBruto(std::string& prBuffer, const T& prValor) {
  prBuffer.append(reinterpret_cast<const char*>(&prValor), sizeof(T));
}
void GravaTexto(std::string& prBuffer, const std::string& prTexto) {
  GravaBruto(prBuffer, static_cast<uint32_t>(prTexto.size()));
  prBuffer += prTexto;
}
template <class T>
bool LeBruto(std::FILE* f, T& prValor) {
  return std::fread(&prValor, sizeof(T), 1, f) == 1;
}
bool LeTexto(std::FILE* f, std::string& prTexto) {
  uint32_t n = 0;
  if (!LeBruto(f, n)) return false;
  prTexto.resize(n);
  return n == 0 || std::fread(prTexto.data(), 1, n, f) == n;
}

}  // namespace uImportacaoDuplicatasMGR_

bool TImportacaoDuplicatasMGR::RevisaoEmPacotes() const {
  // A plan that replaces stored installments keeps one review: the payments' check reads the
  // installments stored before the run, which the packets would already have replaced.
  return FTamanhoPacote > 0 && FTipoImportacaoAutomatica != tiaPulvo && !FSubstituiDuplicata;
}

void TImportacaoDuplicatasMGR::FechaGuardadas() {
  for (int k = 0; k < 4; ++k) {
    if (FGuardadas[k]) std::fclose(FGuardadas[k]);
    FGuardadas[k] = nullptr;
    FQtdGuardadas[k] = 0;
  }
}

void TImportacaoDuplicatasMGR::GuardaParcela(int prTipo, const TParcelaLida& r) {
  std::FILE*& f = FGuardadas[prTipo - 1];
  // Already unlinked: nothing is left behind, even by a killed run.
  if (!f && !(f = std::tmpfile())) LinhaInvalida("o arquivo de trabalho da importação não pôde ser criado");
  std::string b;
  for (int v : {r.IdPulvo, r.Chave, r.Ordem, r.CodNat, r.CodTer}) GravaBruto(b, v);
  GravaBruto(b, static_cast<uint8_t>((r.Valores ? 1 : 0) | (r.LancExiste ? 2 : 0)));
  GravaBruto(b, r.Vencimento.Value);
  GravaBruto(b, r.Valor.Raw());
  GravaBruto(b, r.Bruto.Raw());
  for (const Currency& c : r.Retidos) GravaBruto(b, c.Raw());
  for (const std::string* t : {&r.Duplicata, &r.Promissoria, &r.Recibo, &r.DataLanc}) GravaTexto(b, *t);
  if (r.NrDoc.IsNull()) {
    GravaBruto(b, uint8_t(0));
  } else if (r.NrDoc.VarType() == Variant(std::string()).VarType()) {
    GravaBruto(b, uint8_t(2));
    GravaTexto(b, r.NrDoc.AsString());
  } else {
    GravaBruto(b, uint8_t(1));
    GravaBruto(b, static_cast<int64_t>(r.NrDoc.AsInt64()));
  }
  if (std::fwrite(b.data(), 1, b.size(), f) != b.size())
    LinhaInvalida("o arquivo de trabalho da importação não pôde ser gravado");
  ++FQtdGuardadas[prTipo - 1];
}

bool TImportacaoDuplicatasMGR::LeParcelaGuardada(std::FILE* f, TParcelaLida& r) {
  r = TParcelaLida();
  for (int* v : {&r.IdPulvo, &r.Chave, &r.Ordem, &r.CodNat, &r.CodTer})
    if (!LeBruto(f, *v)) return false;
  uint8_t wMarcas = 0;
  int64_t wBruto = 0;
  if (!LeBruto(f, wMarcas) || !LeBruto(f, r.Vencimento.Value)) return false;
  r.Valores = (wMarcas & 1) != 0;
  r.LancExiste = (wMarcas & 2) != 0;
  for (Currency* c : {&r.Valor, &r.Bruto, &r.Retidos[0], &r.Retidos[1], &r.Retidos[2], &r.Retidos[3], &r.Retidos[4],
                      &r.Retidos[5]}) {
    if (!LeBruto(f, wBruto)) return false;
    *c = Currency::FromRaw(wBruto);
  }
  for (std::string* t : {&r.Duplicata, &r.Promissoria, &r.Recibo, &r.DataLanc})
    if (!LeTexto(f, *t)) return false;
  uint8_t wTipo = 0;
  if (!LeBruto(f, wTipo)) return false;
  if (wTipo == 2) {
    std::string t;
    if (!LeTexto(f, t)) return false;
    r.NrDoc = Variant(t);
  } else if (wTipo == 1) {
    int64_t v = 0;
    if (!LeBruto(f, v)) return false;
    r.NrDoc = Variant(static_cast<int>(v));
  }
  return true;
}

bool TImportacaoDuplicatasMGR::ConfirmaKVT(TUtilImportacao_Padrao_Treeview* prRevisao) {
  return RevisaoEmPacotes() ? ConfirmaEmPacotes(prRevisao) : prRevisao->ExecutaImportacao();
}

bool TImportacaoDuplicatasMGR::ConfirmaEmPacotes(TUtilImportacao_Padrao_Treeview* prRevisao) {
  auto* wYK = dynamic_cast<TUtilImportacao_Padrao_YK_Treeview*>(prRevisao);
  const std::vector<TDAOFactory*> wLista = PreencheListaDao();
  // With a screen the review shows every row at once: all of them staged again.
  const long long wPacote = prRevisao->GetSemTela() ? FTamanhoPacote : -1;
  // Every packet in one transaction: a failure or a Ctrl-C in any of them keeps nothing.
  TEscopoTransacao wTransacao(TConexaoBanco::Atual());
  bool wConfirmado = true, wPrimeiro = true;
  auto wRevisa = [&](const std::vector<TDAOFactory*>& prLista) {
    // Each review records for the unattended confirmation only what it found itself (the first
    // also what the reading found).
    if (wYK) wYK->SetInicioConfirmacao(wPrimeiro ? 0 : static_cast<size_t>(GetInconsistencias()->Count()));
    wPrimeiro = false;
    prRevisao->SetListaDAO(prLista);
    wConfirmado = prRevisao->ExecutaImportacao() && wConfirmado;
  };
  TParcelaLida r;
  for (int k = 0; k < 4; ++k) {
    std::FILE* f = FGuardadas[k];
    if (!f) continue;
    if (std::fflush(f) != 0 || fseeko(f, 0, SEEK_SET) != 0)
      throw Exception("O arquivo de trabalho da importação de duplicatas não pôde ser lido: nada foi importado.");
    TMovParMGR& P = *FDAOMovPar[k];
    for (long long wLidas = 0; wLidas < FQtdGuardadas[k];) {
      for (long long i = 0; (wPacote < 0 || i < wPacote) && wLidas < FQtdGuardadas[k]; ++i, ++wLidas) {
        if (!LeParcelaGuardada(f, r))
          throw Exception("O arquivo de trabalho da importação de duplicatas não pôde ser lido: nada foi importado.");
        PoeParcela(P, r);
      }
      if (wPacote < 0) break;
      wRevisa({&P});
      P.EmptyDataSetDao();
    }
  }
  // Then the payments, once every installment they may settle was checked.
  std::vector<TDAOFactory*> wPagamentos;
  bool wPagamento = false;
  for (TMovParPgtoMGR* g : FDAOMovParPgto) {
    wPagamentos.push_back(g);
    wPagamento = wPagamento || !g->IsEmpty();
  }
  if (wPacote < 0) {
    wRevisa(wLista);
  } else if (wPagamento || wPrimeiro) {
    for (TMovParPgtoMGR* g : FDAOMovParPgto) g->SetImportadasForaDoSaldo(true);
    wRevisa(wPagamentos);
    for (TMovParPgtoMGR* g : FDAOMovParPgto) g->SetImportadasForaDoSaldo(false);
  }
  if (wYK) wYK->SetInicioConfirmacao(0);
  prRevisao->SetListaDAO(wLista);
  wTransacao.Commit();
  return wConfirmado;
}

// ---- review --------------------------------------------------------------------------------------

void TImportacaoDuplicatasMGR::ChamaProcessoTreeView() {
  PreencheListaDao();
  FImportacaoVazia = !ExisteRegistroParaImportar();
  // The facade confirms the run itself; a run stopped by a bad line or cancelled confirms nothing.
  if (FPelaFachada || FInterrompido || FCancelado) return;
  if (TAmbiente::GetDesassistido() || FTipoImportacaoAutomatica == tiaTrovo) {
    static constexpr const char* cClasse = "TUtilImportacao_Padrao_YK_Treeview";
    std::unique_ptr<TComponent> wUtil(TClassRegistry::CreateByName(cClasse, this));
    auto* u = dynamic_cast<TUtilImportacao_Padrao_Treeview*>(wUtil.get());
    if (!u) throw Exception(std::string("TImportacaoTerceiroDBMgr.Execute: classe \"") + cClasse + "\" não encontrada!");
    u->SetTipoImportacaoAutomatica(FTipoImportacaoAutomatica);
    u->SetLimpaInconsistenciasImportacaoProp(false);
    u->SetListaDAO(FListaDAO);
    u->SetInconsistencias(GetInconsistencias());
    u->SetCodEmp(FCodEmp);
    u->SetSemTela(true);
    ConfirmaKVT(u);
    return;
  }
  AbreTelaRevisao();
}

void TImportacaoDuplicatasMGR::AbreTelaRevisao() {
  PreencheListaDao();
  FImportacaoVazia = !ExisteRegistroParaImportar();
  if (FInterrompido || FCancelado) return;
  if (FImportacaoVazia) {
    if (!(FTipoImportacaoAutomatica == tiaTrovo || FTipoImportacaoAutomatica == tiaIntegracaoArquivosCliente))
      MessageDlgKVT("Não há dados a serem importados!", mtInformation, {mbOK}, 0);
    return;
  }
  std::vector<TObjetoTela> wObjetos{TObjetoTela::Inteiro(FCodEmp),
                                    TObjetoTela(static_cast<TComponent*>(nullptr)),
                                    TObjetoTela(static_cast<TComponent*>(nullptr)),
                                    TObjetoTela(static_cast<TComponent*>(nullptr)),
                                    TObjetoTela(GetInconsistencias()),
                                    TObjetoTela(static_cast<TComponent*>(FComboTipoLanc)),
                                    TObjetoTela(static_cast<TComponent*>(this))};
  std::vector<TComponent*> wDAOs(FListaDAO.begin(), FListaDAO.end());
  TPackagesUtil::CarregaFormParamsObjListaDAO("TfrImportacaoDuplicatasTreeView", Owner() ? Owner() : this, wDAOs,
                                              wObjetos, FListaDAO.empty() ? nullptr : FListaDAO.front());
}

}  // namespace escrita
