#include "platform/kvt/dao/ImportacaoCadTerceiros.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/kvt/Interrupcao.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/dao/BlocoChaves.h"
#include "platform/kvt/dao/CidadeMGR.h"
#include "platform/kvt/dao/CodigoNovoImportacao.h"
#include "platform/kvt/dao/PaisMGR.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/CorteTexto.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace ImportacaoCadTerceiros_ {

// A registry row kept for the review's commit: its table, its code, its national code (cities) and
// the insert that registers it.
struct TCadastroPendente {
  const char* Tabela;
  int Codigo;
  int CodigoNacional;
  int UF;
  std::string Insercao;
  std::string Nome;  // a city's name as registered
};

// The rows kept, for one opening of one connection (another opening forgets them).
struct TPendentes {
  const TConexaoBanco* Conexao = nullptr;
  uint64_t Abertura = 0;
  std::vector<TCadastroPendente> Linhas;
};
TPendentes gPendentes;

std::vector<TCadastroPendente>& PendentesDe(const TConexaoBanco& prConexao) {
  if (gPendentes.Conexao != &prConexao || gPendentes.Abertura != prConexao.Abertura()) {
    gPendentes.Conexao = &prConexao;
    gPendentes.Abertura = prConexao.Abertura();
    gPendentes.Linhas.clear();
  }
  return gPendentes.Linhas;
}

// The row kept of prTabela whose code (or, with prNacional, national code) is prCodigo.
const TCadastroPendente* Pendente(const TConexaoBanco& prConexao, const char* prTabela, int prCodigo, bool prNacional) {
  for (const TCadastroPendente& p : PendentesDe(prConexao))
    if (std::string(p.Tabela) == prTabela && (prNacional ? p.CodigoNacional : p.Codigo) == prCodigo) return &p;
  return nullptr;
}

// Registers now, or keeps for the review's commit in a command's run.
void Registra(TConexaoBanco& prConexao, TCadastroPendente prLinha) {
  if (InterrupcaoComando()) {
    PendentesDe(prConexao).push_back(std::move(prLinha));
    return;
  }
  prConexao.ExecSQL(prLinha.Insercao);
}

// The line of a participant's text cut to its column: which participant (document, else name),
// which text and both sizes. The short name is no text of the file's (it is the name's start when
// none is given), so it is not told.
std::string AvisoCorte(const std::string& prDocumento, const std::string& prNome, std::string_view prColuna,
                       const std::string& prTexto, int prTamanho) {
  static const std::pair<std::string_view, const char*> cTextos[] = {
      {"BDNOMETER", "nome"},           {"BDIETER", "inscrição estadual"}, {"BDIMTER", "inscrição municipal"},
      {"BDCEPTER", "CEP"},             {"BDLOGRTER", "tipo de logradouro"}, {"BDENDTER", "endereço"},
      {"BDNUMTER", "número"},          {"BDCOMPTER", "complemento"},      {"BDBAITER", "bairro"},
      {"BDDDDTER", "DDD"},             {"BDFONETER", "telefone"},         {"BDDDDFAXTER", "DDD do fax"},
      {"BDFAXTER", "fax"},             {"BDEMAILTER", "e-mail"}};
  const char* wTexto = nullptr;
  for (const auto& [c, n] : cTextos)
    if (c == prColuna) wTexto = n;
  if (!wTexto) return std::string();
  const std::string wQuem = !Trim(prDocumento).empty() ? Trim(prDocumento) : "\"" + CortaTextoUtf8(Trim(prNome), 40) + "\"";
  return std::string("Texto maior que o campo: ") + wTexto + " do participante " + wQuem + " com " +
         std::to_string(CaracteresUtf8(prTexto)) + " caracteres, gravado com os " + std::to_string(prTamanho) + " primeiros.";
}

}  // namespace ImportacaoCadTerceiros_

using namespace ImportacaoCadTerceiros_;

void GravaCadastrosPendentesImportacao(TConexaoBanco& prConexao) {
  std::vector<TCadastroPendente> wLinhas = std::move(PendentesDe(prConexao));
  gPendentes.Linhas.clear();
  for (const TCadastroPendente& p : wLinhas) {
    // Registered meanwhile under that code (by a screen): that row is the one.
    const bool wCidade = std::string(p.Tabela) == "TCIDADE";
    TTextoSQL w(wCidade ? TTextoSQL("SELECT COUNT(*) FROM TCIDADE WHERE BDCODCID = ")
                        : TTextoSQL("SELECT COUNT(*) FROM TPAIS WHERE BDCODPAIS = "));
    w << p.Codigo;
    if (prConexao.ValorSQL(w.Texto()).AsInt64Def() == 0) prConexao.ExecSQL(p.Insercao);
  }
}

bool CidadeDoRegistro(TConexaoBanco& prConexao, int prCodCid, TCidadeRegistro& prCidade) {
  if (prCodCid <= 0) return false;
  TTextoSQL w("SELECT C.BDCODCID, C.BDNOMCID, C.BDCODUF, U.BDSIGLAUF FROM TCIDADE C LEFT JOIN TUF U ON (U.BDCODUF = "
              "C.BDCODUF) WHERE C.BDCODCID = ");
  w << prCodCid;
  if (const auto r = prConexao.ConsultaSQL(w.Texto()); !r.empty()) {
    prCidade.Codigo = prCodCid;
    prCidade.Nome = r[0][1].IsNull() ? std::string() : Trim(r[0][1].AsString());
    prCidade.CodUF = r[0][2].IsNull() ? 0 : static_cast<int>(r[0][2].AsInt64Def());
    prCidade.SiglaUF = r[0][3].IsNull() ? std::string() : Trim(r[0][3].AsString());
    return true;
  }
  const TCadastroPendente* p = Pendente(prConexao, "TCIDADE", prCodCid, false);
  if (!p) return false;
  prCidade.Codigo = p->Codigo;
  prCidade.Nome = p->Nome;
  prCidade.CodUF = p->UF;
  prCidade.SiglaUF.clear();
  if (p->UF > 0) {
    TTextoSQL u("SELECT BDSIGLAUF FROM TUF WHERE BDCODUF = ");
    u << p->UF;
    if (const Variant v = prConexao.ValorSQL(u.Texto()); !v.IsNull()) prCidade.SiglaUF = Trim(v.AsString());
  }
  return true;
}

int CidadePendenteImportacao(TConexaoBanco& prConexao, int prCodigo, const std::string& prNome,
                             const std::string& prSiglaUF) {
  if (PendentesDe(prConexao).empty()) return 0;
  if (prCodigo > 0) {
    if (const TCadastroPendente* p = Pendente(prConexao, "TCIDADE", prCodigo, true)) return p->Codigo;
    if (const TCadastroPendente* p = Pendente(prConexao, "TCIDADE", prCodigo, false)) return p->Codigo;
  }
  const std::string wNome = AnsiUpperCase(Trim(prNome));
  if (wNome.empty()) return 0;
  int wUF = 0;
  if (const std::string wSigla = UpperCase(Trim(prSiglaUF)); !wSigla.empty()) {
    TTextoSQL w("SELECT FIRST 1 BDCODUF FROM TUF WHERE BDSIGLAUF = ");
    w.Literal(wSigla);
    wUF = static_cast<int>(prConexao.ValorSQL(w.Texto()).AsInt64Def());
    if (wUF <= 0) return 0;
  }
  // The first of the name in the registry's order (by code), as its query gives it.
  int wCodigo = 0;
  for (const TCadastroPendente& p : PendentesDe(prConexao))
    if (std::string(p.Tabela) == "TCIDADE" && AnsiUpperCase(Trim(p.Nome)) == wNome && (wUF == 0 || p.UF == wUF) &&
        (wCodigo == 0 || p.Codigo < wCodigo))
      wCodigo = p.Codigo;
  return wCodigo;
}

int CidadeDoCodigoNacional(TConexaoBanco& prConexao, int prCodIBGE, const std::string& prNome,
                           const std::string& prSiglaUF, TMunicipiosLidos* prLidos) {
  TConexaoBanco& c = prConexao;
  if (prCodIBGE <= 0 && Trim(prNome).empty()) return 0;
  // A document gives the city's national code: the registry may keep the city under another (one
  // this run registers already among them).
  if (const int wCid = TCidadeMGR::GetCodigoCidade(c, prCodIBGE, prNome, prSiglaUF); wCid > 0) return wCid;
  // A file that names the city and its state without the code (an NFS-e text's party): the code of
  // the country's table of municipalities for that name in that state (any case and accentuation),
  // and the city registered as with the code.
  if (prCodIBGE <= 0 && !Trim(prSiglaUF).empty()) {
    const std::string wUF = UpperCase(Trim(prSiglaUF));
    TMunicipiosLidos wSoEsta;
    TMunicipiosLidos& wLidos = prLidos ? *prLidos : wSoEsta;
    auto wEstado = wLidos.find(wUF);
    if (wEstado == wLidos.end()) {
      TTextoSQL q("SELECT BDCODIBGE, BDNOME FROM TMUNICIPIOS_IBGE WHERE BDSIGLAUF = ");
      q.Literal(wUF);
      wEstado = wLidos.emplace(wUF, TMunicipiosLidos::mapped_type()).first;
      for (const auto& l : c.ConsultaSQL(q.Texto()))
        if (!l[1].IsNull())
          wEstado->second.emplace_back(UpperCase(RemoveAcentos(Trim(l[1].AsString()))),
                                       static_cast<int>(l[0].AsInt64Def()), Trim(l[1].AsString()));
    }
    const std::string wProcurado = UpperCase(RemoveAcentos(Trim(prNome)));
    for (const auto& [wSemAcentos, wCodigo, wNome] : wEstado->second)
      if (wSemAcentos == wProcurado) return CidadeDoCodigoNacional(c, wCodigo, wNome, prSiglaUF);
    return 0;
  }
  // A file that gives the code alone (the 0150 of a SPED file, a note's place of service) names the
  // city by it until the registry is completed, in its state: the code's first two digits.
  if (prCodIBGE < 1000000 || prCodIBGE >= 9999999) return 0;
  const std::string wNome = Trim(prNome).empty() ? TCidadeMGR::NomeMunicipioIBGE(c, prCodIBGE) : Trim(prNome);
  auto CodigoDaSigla = [&c](const std::string& prSigla) {
    if (prSigla.empty()) return 0;
    TTextoSQL q("SELECT FIRST 1 BDCODUF FROM TUF WHERE BDSIGLAUF = ");
    q.Literal(prSigla);
    return static_cast<int>(c.ValorSQL(q.Texto()).AsInt64Def());
  };
  int wUF = CodigoDaSigla(UpperCase(Trim(prSiglaUF)));
  if (wUF <= 0) wUF = CodigoDaSigla(TCidadeMGR::SiglaUFCodigoIBGE(prCodIBGE));
  TTextoSQL wLivre("SELECT COUNT(*) FROM TCIDADE WHERE BDCODCID = ");
  wLivre << prCodIBGE;
  const int wCodigo = c.ValorSQL(wLivre.Texto()).AsInt64Def() == 0 && !Pendente(c, "TCIDADE", prCodIBGE, false)
                          ? prCodIBGE
                          : CodigoNovoCidade(c);
  TTextoSQL i("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (");
  i << wCodigo << ", ";
  i.Literal(CortaTextoUtf8(wNome, 60));
  i << ", ";
  if (wUF > 0) i << wUF;
  else i << "NULL";
  i << ", " << prCodIBGE << ")";
  try {
    Registra(c, {"TCIDADE", wCodigo, prCodIBGE, wUF, i.Texto(), CortaTextoUtf8(wNome, 60)});
  } catch (const Exception&) {
    // Another run registered it meanwhile: its row is the city.
    return TCidadeMGR::GetCodigoCidade(c, prCodIBGE, prNome, prSiglaUF);
  }
  return wCodigo;
}

void TImportacaoCadTerceiros::InicializaVariaveis() {
  FRefEmp = 0;
  FCNPJ.clear();
  FNome.clear();
  FApelido.clear();
  FLogradouro.clear();
  FEndereco.clear();
  FNumero.clear();
  FComplemento.clear();
  FCEP.clear();
  FBairro.clear();
  FDDD.clear();
  FFone.clear();
  FDDDFax.clear();
  FFax.clear();
  FEmail.clear();
  FIE.clear();
  FIM.clear();
  FDataCadastro = TDateTime();
  FCodCid = 0;
  FNomeCidade.clear();
  FSiglaUF.clear();
  FCodTipo = -1;
  FCodPais = 0;
  FNomePais.clear();
}

void TImportacaoCadTerceiros::SetCNPJ(const std::string& v) {
  FCNPJ = TCNPJ_CPF_CEI_CAEPF_KVT::GetMascara_CCNPJ_CCPF_CCEI_CAEPF(v);
}

std::string TImportacaoCadTerceiros::GetIERegistro() const {
  const std::string w = Trim(FIE);
  return w.empty() || w == "#" ? std::string("ISENTO") : w;
}

TImportacaoCadTerceiros::TRespostasRegistro& TImportacaoCadTerceiros::Respostas(const TConexaoBanco& prConexao) {
  if (FRespostas.Conexao != &prConexao || FRespostas.Abertura != prConexao.Abertura()) {
    FRespostas = TRespostasRegistro();
    FRespostas.Conexao = &prConexao;
    FRespostas.Abertura = prConexao.Abertura();
  }
  return FRespostas;
}

int TImportacaoCadTerceiros::CidadeDoNome() {
  if (!FDAOTerceiro || (FCodCid <= 0 && Trim(FNomeCidade).empty())) return 0;
  TConexaoBanco& c = FDAOTerceiro->Conexao();
  // The participant keeps its city (0150 COD_MUN), registered when new: the next participants of
  // that city take the same code (the registry, or this run's registration, answers it again).
  auto& wCidades = Respostas(c).Cidades;
  const auto wChave = std::make_tuple(FCodCid, FNomeCidade, FSiglaUF);
  if (const auto it = wCidades.find(wChave); it != wCidades.end()) return it->second;
  const int wCid = CidadeDoCodigoNacional(c, FCodCid, FNomeCidade, FSiglaUF, &FMunicipiosLidos);
  // A city registered now in an open transaction outside a command's run goes if that transaction
  // is undone: it is asked again.
  if (wCid > 0 && (InterrupcaoComando() || !c.InTransaction())) wCidades.emplace(wChave, wCid);
  return wCid;
}

int TImportacaoCadTerceiros::PaisDoNome() {
  if (FCodPais > 0) {
    // A country the registry does not know yet is registered with the document's code, which is
    // also its code in the official files (0150 COD_PAIS).
    if (FDAOTerceiro) {
      TConexaoBanco& c = FDAOTerceiro->Conexao();
      TTextoSQL w("SELECT COUNT(*) FROM TPAIS WHERE BDCODPAIS = ");
      w << FCodPais;
      if (c.ValorSQL(w.Texto()).AsInt64Def() == 0 && !Pendente(c, "TPAIS", FCodPais, false)) {
        TTextoSQL i("INSERT INTO TPAIS (BDCODPAIS, BDDESCPAIS, BDCODSPED) VALUES (");
        i << FCodPais << ", ";
        i.Literal(Trim(FNomePais).empty() ? "País " + std::to_string(FCodPais) : CortaTextoUtf8(Trim(FNomePais), 60));
        i << ", " << FCodPais << ")";
        try {
          Registra(c, {"TPAIS", FCodPais, FCodPais, 0, i.Texto(), {}});
        } catch (const Exception&) {
          // Another run registered it meanwhile.
        }
      }
    }
    return FCodPais;
  }
  if (Trim(FNomePais).empty() || !FDAOTerceiro) return 0;
  std::unique_ptr<TPaisMGR> wPaises(TPaisMGR::CreateMgr(nullptr));
  wPaises->SetConexao(&FDAOTerceiro->Conexao());
  return wPaises->GetCodigoPais(FNomePais);
}

bool TImportacaoCadTerceiros::Estrangeiro() const {
  const std::string wDoc = Trim(FCNPJ);
  return (wDoc.empty() || wDoc == "#") && UpperCase(Trim(FSiglaUF)) == "EX" && !Trim(FNome).empty();
}

int TImportacaoCadTerceiros::CodigoUF(int prCodCid) {
  if (!FDAOTerceiro) return 0;
  TConexaoBanco& c = FDAOTerceiro->Conexao();
  TRespostasRegistro& r = Respostas(c);
  if (const std::string wSigla = UpperCase(Trim(FSiglaUF)); !wSigla.empty()) {
    if (const auto it = r.UFsSigla.find(wSigla); it != r.UFsSigla.end()) return it->second;
    TTextoSQL w("SELECT FIRST 1 BDCODUF FROM TUF WHERE BDSIGLAUF = ");
    w.Literal(wSigla);
    if (const int u = static_cast<int>(c.ValorSQL(w.Texto()).AsInt64Def()); u > 0) {
      r.UFsSigla.emplace(wSigla, u);
      return u;
    }
  }
  if (prCodCid <= 0) return 0;
  if (const TCadastroPendente* p = Pendente(c, "TCIDADE", prCodCid, false)) return p->UF;
  if (const auto it = r.UFsCidade.find(prCodCid); it != r.UFsCidade.end()) return it->second;
  TTextoSQL w("SELECT BDCODUF FROM TCIDADE WHERE BDCODCID = ");
  w << prCodCid;
  const int u = static_cast<int>(c.ValorSQL(w.Texto()).AsInt64Def());
  if (u > 0) r.UFsCidade.emplace(prCodCid, u);
  return u;
}

void TImportacaoCadTerceiros::ReservaCodigos(int prQuantidade) {
  FReservados = TCodigosReservados();
  if (!FDAOTerceiro || prQuantidade < 1) return;
  TConexaoBanco& c = FDAOTerceiro->Conexao();
  FReservados.Conexao = &c;
  FReservados.Abertura = c.Abertura();
  FReservados.Ultimo = ReservaBlocoChaves(c, "GEN_CHAVE_TERCEIRO", {"TTERCEIRO", "BDCODTER", ""}, 0, prQuantidade);
  FReservados.Proximo = FReservados.Ultimo - prQuantidade + 1;
}

int TImportacaoCadTerceiros::CodigoNovo(TDAOFactory& prRegistro) {
  const TConexaoBanco& c = prRegistro.Conexao();
  if (FReservados.Conexao == &c && FReservados.Abertura == c.Abertura())
    while (FReservados.Proximo <= FReservados.Ultimo) {
      const int wCodigo = static_cast<int>(FReservados.Proximo++);
      if (!prRegistro.SearchKey("BDCODTER", {Variant(wCodigo)})) return wCodigo;
    }
  return CodigoNovoParticipante(prRegistro);
}

int TImportacaoCadTerceiros::SetRegistro() {
  TDAOFactory* t = FDAOTerceiro;
  if (!t) return 0;
  const bool wEstrangeiro = Estrangeiro();
  if (!wEstrangeiro && (Trim(FCNPJ).empty() || Trim(FCNPJ) == "#")) return 0;
  const std::string wIE = GetIERegistro();
  if (wEstrangeiro) {
    // A foreign participant has no document: it is known by its name among the participants
    // without one.
    const std::string wNome = AnsiUpperCase(Trim(FNome));
    for (t->First(); !t->Eof(); t->Next()) {
      const std::string wDoc = Trim(TDAOFactory::CampoTexto(t, "BDCGCTER"));
      if ((wDoc.empty() || wDoc == "#") && AnsiUpperCase(Trim(TDAOFactory::CampoTexto(t, "BDNOMETER"))) == wNome)
        return t->FieldByName("BDCODTER").AsInteger();
    }
  }
  // Found by document and registration; an exempt one by the document alone. The first such row
  // in the registry's order, as a walk over every row finds it (of two rows of one document, the
  // one first in that order); the walk reads the document column alone.
  t->First();
  for (const int wDoc = wEstrangeiro ? -1 : t->FieldByName("BDCGCTER").Index();
       wDoc >= 0 && t->AvancaAteTexto(wDoc, FCNPJ); t->Next()) {
    const std::string wIETer = Trim(TDAOFactory::CampoTexto(t, "BDIETER"));
    if (wIE == "ISENTO" || wIETer.empty() || wIETer == wIE) return t->FieldByName("BDCODTER").AsInteger();
  }
  const int wCodigo = CodigoNovo(*t);
  const int wCid = CidadeDoNome();
  const int wPais = PaisDoNome();
  // The state of the document's address, else the state of its city.
  const int wUF = CodigoUF(wCid);
  auto wEscreve = [](TDAOFactory* d, const char* c, const Variant& v) {
    if (TField* f = d->FindField(c)) f->SetAsVariant(v);
  };
  // A text of the file longer than its column is cut to the column's characters, and told (once:
  // the registry's row, not again for the reference's copy).
  auto wTexto = [&](TDAOFactory* d, const char* c, const std::string& v) {
    TField* f = d->FindField(c);
    if (!f || Trim(v).empty()) return;
    const std::string w = Trim(v);
    const std::string_view wCorte = f->Size() > 0 ? CorteUtf8(w, f->Size()) : std::string_view(w);
    if (wCorte.size() < w.size() && d == t && FAvisaCorte)
      if (const std::string a = AvisoCorte(FCNPJ, FNome, c, w, f->Size()); !a.empty()) FAvisaCorte(a);
    f->SetAsVariant(Variant(std::string(wCorte)));
  };
  t->Append();
  t->FieldByName("BDCODTER").SetAsInteger(wCodigo);
  if (!wEstrangeiro) t->FieldByName("BDCGCTER").SetAsString(FCNPJ);
  wTexto(t, "BDNOMETER", FNome);
  wTexto(t, "BDAPELIDOTER", FApelido.empty() ? CortaTextoUtf8(FNome, 20) : FApelido);
  wTexto(t, "BDIETER", wIE);
  wTexto(t, "BDIMTER", FIM);
  wTexto(t, "BDCEPTER", FCEP);
  wTexto(t, "BDLOGRTER", FLogradouro);
  wTexto(t, "BDENDTER", FEndereco);
  wTexto(t, "BDNUMTER", FNumero);
  wTexto(t, "BDCOMPTER", FComplemento);
  wTexto(t, "BDBAITER", FBairro);
  wTexto(t, "BDDDDTER", FDDD);
  wTexto(t, "BDFONETER", FFone);
  wTexto(t, "BDDDDFAXTER", FDDDFax);
  wTexto(t, "BDFAXTER", FFax);
  wTexto(t, "BDEMAILTER", FEmail);
  if (wCid > 0) wEscreve(t, "BDCODCID", Variant(wCid));
  if (wUF > 0) wEscreve(t, "BDCODUF", Variant(wUF));
  if (wPais > 0) wEscreve(t, "BDCODPAIS", Variant(wPais));
  if (FCodTipo >= 0) wEscreve(t, "BDCODTIPO", Variant(FCodTipo));
  if (FRefEmp > 0) wEscreve(t, "BDREFEMP", Variant(FRefEmp));
  if (FDataCadastro.Value > 0) wEscreve(t, "BDDATACADTER", Variant(FDataCadastro));
  t->Post();
  if (TDAOFactory* r = FDAOTerceiro_Ref) {
    r->Append();
    r->FieldByName("BDCODTER").SetAsInteger(wCodigo);
    r->FieldByName("BDREFEMP").SetAsInteger(FRefEmp);
    wTexto(r, "BDNOMETER", FNome);
    if (!wEstrangeiro) wEscreve(r, "BDCGCTER", Variant(FCNPJ));
    wTexto(r, "BDAPELIDOTER", FApelido.empty() ? CortaTextoUtf8(FNome, 20) : FApelido);
    wEscreve(r, "BDIETER", Variant(wIE));
    if (wCid > 0) wEscreve(r, "BDCODCID", Variant(wCid));
    if (wPais > 0) wEscreve(r, "BDCODPAIS", Variant(wPais));
    if (FDataCadastro.Value > 0) wEscreve(r, "BDDATACADTER", Variant(FDataCadastro));
    r->Post();
  }
  t->SearchKey("BDCODTER", {Variant(wCodigo)});
  return wCodigo;
}

}  // namespace escrita
