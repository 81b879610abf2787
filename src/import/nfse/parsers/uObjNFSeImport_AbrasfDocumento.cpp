#include "import/nfse/parsers/uObjNFSeImport_AbrasfDocumento.h"
#include "platform/kvt/Numeric_KVT.h"

#include <exception>

#include "import/nfse/parsers/uObjNFSeImport_Abrasf.h"
#include "import/nfse/parsers/uObjNFSeImport_Valores.h"
#include "platform/enlace/Funcoes_Unificado.h"
#include "platform/kvt/dao/CidadeMGR.h"
#include "platform/kvt/XMLX.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"

namespace escrita {

namespace uObjNFSeImport_AbrasfDocumento_ {
// How the layout writes its amounts: "1234.56", a decimal comma also read, no grouping.
constexpr TFormaNumero cNumeroAbrasfDocumento = cNumeroQualquer;
}  // namespace uObjNFSeImport_AbrasfDocumento_
using uObjNFSeImport_AbrasfDocumento_::cNumeroAbrasfDocumento;

namespace uObjNFSeImport_AbrasfDocumento_ {

// Whether the element is written with that name, prefix included (letter case ignored).
bool NomeEscrito(const TXMLX_Node* n, std::string_view prNome) {
  const size_t wPrefixo = n->FPrefixo.empty() ? 0 : n->FPrefixo.size() + 1;
  if (wPrefixo + n->FTagName.size() != prNome.size()) return false;
  if (wPrefixo && (!SameText(n->FPrefixo, prNome.substr(0, wPrefixo - 1)) || prNome[wPrefixo - 1] != ':')) return false;
  return SameText(n->FTagName, prNome.substr(wPrefixo));
}

// The reading of one call: every child looked up under the caller's prefix.
struct TLeitorDOM {
  std::string P;
  TXMLX_Node* Filho(const TXMLX_Node* n, const std::string& prNome) const {
    if (!n) return nullptr;
    const std::string w = P + prNome;
    for (TXMLX_Node* c : n->Children())
      if (NomeEscrito(c, w)) return c;
    return nullptr;
  }
  // A path of child names from n.
  TXMLX_Node* Caminho(const TXMLX_Node* n, std::initializer_list<const char*> prNomes) const {
    const TXMLX_Node* w = n;
    for (const char* s : prNomes) {
      w = Filho(w, s);
      if (!w) return nullptr;
    }
    return const_cast<TXMLX_Node*>(w);
  }
  std::string Txt(const TXMLX_Node* n, const std::string& prNome) const {
    const TXMLX_Node* w = Filho(n, prNome);
    return w ? Trim(w->FValue) : std::string();
  }
  Currency Valor(const TXMLX_Node* n, const std::string& prNome) const {
    return LeValorCampo(prNome, Txt(n, prNome), cNumeroAbrasfDocumento);
  }
  long long Inteiro(const TXMLX_Node* n, const std::string& prNome) const {
    int64_t v = 0;
    return TryStrToInt64(Txt(n, prNome), v) ? v : 0;
  }
};

std::string Encurta15(const std::string& s) { return Length(s) == 15 ? Copy(s, 1, 4) + Copy(s, 11, 5) : s; }

// The document of a party's identification: CpfCnpj/Cnpj, else CpfCnpj/Cpf; without CpfCnpj its
// own Cnpj, else Cpf when prProprio (the provider's), else nothing. Punctuation removed.
std::string DocumentoIdentificacao(const TLeitorDOM& L, const TXMLX_Node* prIdent, bool prProprio) {
  if (!prIdent) return {};
  std::string w;
  if (const TXMLX_Node* c = L.Filho(prIdent, "CpfCnpj")) {
    w = L.Txt(c, "Cnpj");
    if (w.empty()) w = L.Txt(c, "Cpf");
  } else if (prProprio) {
    w = L.Txt(prIdent, "Cnpj");
    if (w.empty()) w = L.Txt(prIdent, "Cpf");
  }
  return TiraTodosSinais(w);
}

// The registry of cities a parser read once, kept as a component of the parser.
class TCidadesRegistroNFSe : public TComponent {
public:
  using TComponent::TComponent;
  static constexpr const char* cNome = "CidadesRegistroAbrasfDOM";
  TCidadeMGR* FCidades = nullptr;  // owned (a child component); none when no database answered
  bool FLido = false;
};

}  // namespace uObjNFSeImport_AbrasfDocumento_

using namespace uObjNFSeImport_AbrasfDocumento_;

std::string fConsultaCidadeNFSe(const TObjNFSeImport& prParser, TModoCidadeNFSe prModo, const std::string& prCidade,
                                const std::string& prUF, const std::string& prIBGE) {
  if (!prParser.FOnTrataCidade) return {};
  std::string wModo = std::to_string(static_cast<int>(prModo));
  return prParser.FOnTrataCidade(prCidade, prUF, prIBGE, wModo);
}

std::string fNomeCidadeRegistroNFSe(TObjNFSeImport& prParser, long long prCodIBGE) {
  if (prCodIBGE <= 0) return {};
  auto* r = dynamic_cast<TCidadesRegistroNFSe*>(prParser.FindComponent(TCidadesRegistroNFSe::cNome));
  if (!r) {
    r = new TCidadesRegistroNFSe(&prParser);
    r->SetName(TCidadesRegistroNFSe::cNome);
  }
  if (!r->FLido) {
    r->FLido = true;
    try {
      r->FCidades = TCidadeMGR::CreateMgr(r);
      r->FCidades->CommandText(
          "select c.bdCODCID, c.bdCODIBGE, c.bdnomcid, u.bdsiglauf from TCIDADE c, TUF u where (c.bdcoduf = u.bdcoduf)",
          eaOpen);
    } catch (const std::exception&) {
      delete r->FCidades;  // no registry to read: the name stays unknown
      r->FCidades = nullptr;
    }
  }
  if (!r->FCidades || !r->FCidades->SearchKey("BDCODIBGE", {Variant(static_cast<int>(prCodIBGE))})) return {};
  return Trim(r->FCidades->CampoTexto("BDNOMCID"));
}

void pAdicionaNotaAbrasf(TObjNFSeImport& prSender, TXMLX_Node* prNFSe, int& prChave, TListaNotasNFSe& prNotas,
                         TListaPessoasNFSe& prPessoas, TListaNotasNFSe& prCanceladas,
                         const TOpcoesAbrasfDocumento& O) {
  if (!prNFSe) return;
  // 1. The "Nfse" at or under the element and its "InfNfse", found whatever their prefix.
  TXMLX_Node* wNfse = SameText(prNFSe->FTagName, "Nfse") ? prNFSe : prNFSe->GetFirstNodeName("Nfse");
  if (!wNfse) return;
  TXMLX_Node* N = wNfse->GetFirstNodeName("InfNfse");
  // 2. Counted, found in the company or not.
  ++prChave;
  const TLeitorDOM L{O.NameSpace};
  const std::string wNumero = L.Txt(N, "Numero");

  // 3, 4. Whose note it is, before anything is written: a foreign note leaves the lists as they were.
  TXMLX_Node* wPrest = L.Filho(N, "PrestadorServico");
  std::string wDocPrest;
  if (TXMLX_Node* ip = L.Filho(wPrest, "IdentificacaoPrestador")) wDocPrest = DocumentoIdentificacao(L, ip, true);
  TXMLX_Node* wDecl = L.Filho(N, "DeclaracaoPrestacaoServico");
  TXMLX_Node* wInfDecl = L.Filho(wDecl, "InfDeclaracaoPrestacaoServico");
  std::string wDir, wDocTom, wUFNota;
  if (!wDocPrest.empty() && wDocPrest == O.CNPJEmpresa) {
    wDir = "E";
  } else {
    if (TXMLX_Node* e = L.Filho(wPrest, "Endereco")) wUFNota = L.Txt(e, "Uf");
    TXMLX_Node* T = L.Filho(N, "TomadorServico");
    if (TXMLX_Node* t = L.Filho(wInfDecl, "Tomador")) T = t;
    if (TXMLX_Node* it = L.Filho(T, "IdentificacaoTomador")) wDocTom = DocumentoIdentificacao(L, it, false);
    if (wDocTom.empty() || wDocTom != O.CNPJEmpresa) return;
    wDir = "R";
  }
  std::string wDocPart = wDir == "R" ? wDocPrest : std::string();

  // Keyed by provider and number: two providers' note of one number stay two notes. The note is
  // filled aside and kept once read whole: a field that does not read leaves nothing, and a note
  // met again is read afresh.
  const std::string wChave = (wDir == "R" ? wDocPrest : std::string()) + "_" + wNumero;
  TNF_SERV n;
  // 6. Number.
  n.wNrDocInicial = n.wNrDocFinal = O.ManterNRDocOriginal ? wNumero : Encurta15(wNumero);
  // 7. Dates.
  n.wDtEmissao = LeDataOpcionalCampo(O.CampoEmissao, L.Txt(N, O.CampoEmissao), fdAnoMesDia);
  n.wDtExecucaoServ = n.wDtEmissao;
  // 8. Fixed fields.
  n.wESpecie = "NFS-e";
  n.wIndicador = L.Inteiro(N, "RegimeEspecialTributacao") == 0 ? "N" : "S";
  n.wTipoObs = "F";
  n.wCodCidNota = "0";
  n.wCondicao = "V";
  n.wChaveNFSe = StringReplace(L.Txt(N, "CodigoVerificacao"), "@@e@@", "&", {rfReplaceAll});
  n.wProduto = O.Produto;
  // 11. Totals of the note.
  bool wTotais = false;
  if (TXMLX_Node* vn = L.Filho(N, "ValoresNfse")) {
    wTotais = true;
    n.wValorISSQN = L.Valor(vn, "ValorIss");
    n.wBaseISSQN = L.Valor(vn, "BaseCalculo");
    n.wAliqISSQN = fRetornaAliqAbrasf(L.Valor(vn, "Aliquota"));
  }
  // 12. Substituted note: 15 characters shortened in every case; zeros kept.
  n.wNFSeSubs = Encurta15(L.Txt(N, "NfseSubstituida"));
  // 13. Series.
  n.wSerie = L.Txt(L.Filho(N, "IdentificacaoRps"), "Serie");
  if (n.wSerie.empty()) n.wSerie = O.Serie;
  // The service element.
  TXMLX_Node* S = nullptr;
  if (wInfDecl) {
    S = L.Filho(wInfDecl, "Servico");
    if (n.wDtEmissao.empty()) {
      n.wDtEmissao = LeDataOpcionalCampo(O.CampoEmissao, L.Txt(wInfDecl, O.CampoEmissao), fdAnoMesDia);
      n.wDtExecucaoServ = n.wDtEmissao;
    }
    n.wTipoNotaITJ = "B";
    n.wSitDocumento = "N";
  } else if (wDecl && L.Filho(wDecl, "Valores")) {
    S = wDecl;
  } else {
    S = L.Filho(N, "Servico");
  }
  // 10, 15. The caller alone says whether the note is cancelled.
  n.wTipoRecolhimento.clear();
  if (O.Cancelada) {
    n.wSitucaoSped = "02";
    n.wTipoRecolhimento = "C";
  } else {
    n.wSitucaoSped = "00";
  }
  // 16. Activity.
  n.wCodAtvSer = fTrataCodAtv(L.Txt(S, O.BuscaAtivMun), tmX_XX, true);
  // 17. Values.
  bool wRetido = S && L.Txt(S, "IssRetido") == "1";
  if (TXMLX_Node* V = L.Filho(S, "Valores")) {
    if (!O.Cancelada) {
      if (L.Txt(V, "IssRetido") == "1") wRetido = true;
      n.wVlrContabil = L.Valor(V, "ValorServicos");
      n.wVlrDeducoes = L.Valor(V, "ValorDeducoes");
      n.wVlrISSRet = L.Valor(V, "ValorIssRetido");
      if (L.Txt(V, "IssRetido").find('.') != std::string::npos && n.wVlrISSRet.IsZero()) {
        n.wVlrISSRet = L.Valor(V, "IssRetido");
        wRetido = n.wVlrISSRet > Currency();
      }
      if (wRetido && n.wVlrISSRet.IsZero()) n.wVlrISSRet = L.Valor(V, "ValorIss");
      n.wVlrINSS = L.Valor(V, "ValorInss");
      n.wValorIRRF = L.Valor(V, "ValorIr");
      n.wVlrPISRet = L.Valor(V, "ValorPis");
      n.wVlrCofinsRet = L.Valor(V, "ValorCofins");
      n.wVlrCSLLRet = L.Valor(V, "ValorCsll");
      if (!wTotais) {
        n.wValorISSQN = L.Valor(V, "ValorIss");
        n.wBaseISSQN = L.Valor(V, "BaseCalculo");
        n.wAliqISSQN = fRetornaAliqAbrasf(L.Valor(V, "Aliquota"));
      }
      // Income tax at the company's rate; the ISS from base and rate unless the file's is kept.
      n.wAliqIRRF = prSender.FPercIR;
      if (!n.wAliqIRRF.IsZero() && !n.wValorIRRF.IsZero()) {
        n.wBaseIRRF = RoundCurrency(n.wValorIRRF * Currency(100) / n.wAliqIRRF, 4);
        if (n.wVlrContabil < n.wBaseIRRF) n.wBaseIRRF = n.wVlrContabil;
      }
      if (!O.ManterValorISS && n.wBaseISSQN > Currency() && n.wValorISSQN.IsZero())
        n.wValorISSQN = n.wAliqISSQN > Currency() ? TNumeric_KVT::GetArredondaPercentual(n.wBaseISSQN, n.wAliqISSQN, 2)
                                                  : n.wVlrISSRet;
    }
    // Cancelled or not: the base from ISS and rate, the discount, the exempt or other part.
    n.wVlrIsentas = n.wVlrOutras = n.wReducISSQN = Currency();
    if (n.wBaseISSQN.IsZero() && n.wValorISSQN > Currency() && n.wAliqISSQN > Currency())
      n.wBaseISSQN = RoundCurrency(n.wValorISSQN * Currency(100) / n.wAliqISSQN, 4);
    if (n.wVlrContabil > Currency() && n.wVlrContabil != n.wBaseISSQN) {
      const Currency wDesconto = L.Valor(V, "DescontoIncondicionado");
      if (!wDesconto.IsZero() && n.wVlrContabil - n.wBaseISSQN == wDesconto) {
        n.wVlrDesconto = wDesconto;
        n.wVlrContabil -= wDesconto;
      }
      const Currency wDif = n.wVlrContabil - n.wBaseISSQN;
      if (prSender.FLancarIsentas)
        n.wVlrIsentas = wDif;
      else
        n.wVlrOutras = wDif;
      n.wReducISSQN = n.wVlrContabil.IsZero() ? Currency() : RoundCurrency(wDif * Currency(100) / n.wVlrContabil, 4);
    }
    n.wVlrAcresIR = n.wVlrMateriais = n.wVlrSubEmpreitada = n.wVlrLocacao = n.wVlrPIS_LR = n.wVlrCofins_LR = Currency();
  }
  if (!O.Cancelada) n.wTipoNFGISS = wRetido ? "5" : "1";

  // 21. The taker of an issued note.
  n.wUFNota = wUFNota;
  bool wAddPessoa = true;
  TXMLX_Node* wTomadorE = nullptr;
  if (wDir == "E") {
    if (TXMLX_Node* t = L.Filho(wInfDecl, "Tomador"))
      wTomadorE = t;
    else if (L.Filho(wDecl, "IdentificacaoTomador"))
      wTomadorE = wDecl;
    else if (TXMLX_Node* t2 = L.Filho(wDecl, "Tomador"))
      wTomadorE = t2;
    else
      wTomadorE = L.Filho(N, "TomadorServico");
    TXMLX_Node* it = L.Filho(wTomadorE, "IdentificacaoTomador");
    if (it) wDocPart = DocumentoIdentificacao(L, it, false);
    if (!it && O.Cliente > 0) {
      wDocPart = prSender.FCliDiversosCNPJ;
      n.wUFNota = prSender.FCliDiversosUF;
      wAddPessoa = false;
    }
    if (wTomadorE && n.wUFNota.empty()) n.wUFNota = L.Txt(L.Filho(wTomadorE, "Endereco"), "Uf");
  } else if (O.Cliente > 0) {
    wDocPart = prSender.FCliDiversosCNPJ;
    n.wUFNota = prSender.FCliDiversosUF;
    wAddPessoa = false;
  }
  // 23. Sides.
  n.wTipoLancSP = n.wTipoLancISSQN = wDir;
  n.wIdCliente = wDir == "E" ? wDocPart : wDocTom;
  n.wFornecedor = wDir == "E" ? wDocPrest : wDocPart;

  // 24. The other party.
  if (wAddPessoa && !wDocPart.empty()) {
    TCLIENTES_FORNECEDORES& p = prPessoas.Obtem(wDocPart);
    const TCLIENTES_FORNECEDORES wAnterior = p;
    TXMLX_Node* E = nullptr;
    if (wDir == "R") {
      p.bdEHFORNECEDOR = true;
      E = wPrest;
    } else {
      p.bdEHCLIENTE = true;
      if (TXMLX_Node* t = L.Filho(wInfDecl, "Tomador"))
        E = t;
      else if (TXMLX_Node* t2 = L.Filho(wDecl, "Tomador"); t2 && L.Filho(t2, "IdentificacaoTomador"))
        E = t2;
      else if (wDecl)
        E = wDecl;
      else
        E = L.Filho(N, "TomadorServico");
    }
    p.bdCNPJCPF = wDocPart;
    p.bdTIPOPESSOA = Length(wDocPart) == 14 ? 0 : 1;
    if (E) {
      p.bdNOME = L.Txt(E, "RazaoSocial");
      if (p.bdNOME.empty()) p.bdNOME = L.Txt(E, "NomeFantasia");
      p.bdAPELIDO = p.bdNOME;
      long long wCidade = 0;
      std::string wNomeCidade;
      TXMLX_Node* A = L.Filho(E, "Endereco");
      if (A) {
        p.bdENDERECO = L.Txt(A, "Endereco") + "," + L.Txt(A, "Numero");
        p.bdCEP = L.Txt(A, "Cep");
        p.bdBAIRRO = L.Txt(A, "Bairro");
        wCidade = L.Inteiro(A, "CodigoMunicipio");
        p.bdUF = L.Txt(A, "Uf");
        p.bdIE = "ISENTO";
        if (Trim(p.bdENDERECO) == ",") p.bdENDERECO.clear();
        if (const size_t b = UpperCase(p.bdENDERECO).find("BAIRRO"); p.bdBAIRRO.empty() && b != std::string::npos) {
          p.bdBAIRRO = p.bdENDERECO.substr(b + 6);
          p.bdENDERECO = p.bdENDERECO.substr(0, b);
        }
        if (wCidade == 0 && prSender.FOnTrataCidade) {
          wNomeCidade = L.Txt(A, "Municipio");
          int64_t c = 0;
          if (TryStrToInt64(Trim(fConsultaCidadeNFSe(prSender, mcIBGEPorNome, wNomeCidade, p.bdUF, "0")), c))
            wCidade = c;
        }
      }
      if (const TXMLX_Node* c = L.Filho(E, "Contato")) {
        p.bdFONE = L.Txt(c, "Telefone");
        p.bdEMAIL = L.Txt(c, "Email");
      }
      if (wCidade == 0) wCidade = L.Inteiro(L.Filho(N, "OrgaoGerador"), "CodigoMunicipio");
      const std::string wIBGE = std::to_string(wCidade);
      p.bdNOMCID = wCidade != 0 ? fConsultaCidadeNFSe(prSender, mcNomePorIBGE, "", "", wIBGE) : std::string();
      if (p.bdNOMCID.empty()) p.bdNOMCID = wNomeCidade;
      if (p.bdNOMCID.empty()) p.bdNOMCID = fNomeCidadeRegistroNFSe(prSender, wCidade);
      n.wCodCidNota = wIBGE;
      n.wUFNota = L.Txt(A, "Uf");
      if (Trim(p.bdUF).empty() && prSender.FOnTrataCidade) {
        p.bdUF = fConsultaCidadeNFSe(prSender, mcUFPorIBGE, "", "", wIBGE);
        n.wUFNota = p.bdUF;
      }
    }
    p.CompletaCom(wAnterior);
  }
  // A note without its date is refused.
  if (n.wDtEmissao.empty()) LeDataCampo(O.CampoEmissao, "", fdAnoMesDia);
  TNF_SERV& wGuardada = prNotas.Obtem(wChave) = std::move(n);
  // 28. The caller's complement.
  if (O.Complemento) O.Complemento(N, prNotas, prPessoas, prCanceladas, wGuardada);
}

}  // namespace escrita
