#include "import/nfse/parsers/uObjNFSeImport_eISSConsist.h"

#include <utility>

#include "import/nfse/parsers/uObjNFSeImport_Valores.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/XMLDocumento_KVT.h"
#include "platform/kvt/XMLX.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/ValorArquivo.h"

namespace escrita {

namespace uObjNFSeImport_eISSConsist_ {
// How the layout writes its amounts: "1234.56", a decimal comma also read, no grouping.
constexpr TFormaNumero cNumeroConsist = cNumeroQualquer;
}  // namespace uObjNFSeImport_eISSConsist_
using uObjNFSeImport_eISSConsist_::cNumeroConsist;

namespace uObjNFSeImport_eISSConsist_ {

constexpr int cTamanhoColunado = 666;

// The note number: a whole number (64 bits) written back without its leading zeros; "-1" otherwise.
std::string NumeroNota(const std::string& prTexto) {
  int64_t w = 0;
  return TryStrToInt64(Trim(prTexto), w) ? std::to_string(w) : std::string("-1");
}

// An amount of the text forms: digits in hundredths; blank or anything else refuses the line.
Currency Centesimos(const char* prCampo, const std::string& prTexto) {
  return LeValorCampo(prCampo, prTexto, TFormaNumero{.Decimal = mdVirgula, .Milhar = false, .Centavos = 2, .VazioZero = false});
}

// The service code: its last four characters, a point put in ("101" -> "01.01", "1401" -> "14.01");
// a code written with its point stays as written.
std::string CodigoServico(const std::string& prTexto) {
  const std::string t = Trim(prTexto);
  if (t.find('.') != std::string::npos) return t;
  const std::string w = RightStr(t, 4);
  if (Length(w) == 3) return "0" + Copy(w, 1, 1) + "." + Copy(w, 2, 2);
  if (Length(w) == 4) return Copy(w, 1, 2) + "." + Copy(w, 3, 2);
  return w;
}

Currency Distancia(Currency a, Currency b) { return a > b ? a - b : b - a; }

}  // namespace uObjNFSeImport_eISSConsist_

using namespace uObjNFSeImport_eISSConsist_;

TObjNFSeImport_eISS_Consist::TObjNFSeImport_eISS_Consist(TComponent* prOwner) : TObjNFSeImport(prOwner) {
  SetNodeXML("NOTA");
}

bool TObjNFSeImport_eISS_Consist::fReconheceArquivo(std::string_view t) {
  for (const char* e : {"idtomador", "razaoprest", "hashcodenfe", "codibge", "dtcanc"})
    if (t.find(e) == std::string_view::npos) return false;
  return true;
}

void TObjNFSeImport_eISS_Consist::ExtrairDados(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas,
                                               TListaNotasNFSe& prCanceladas) {
  TObjNFSeImport::ExtrairDados(prNotas, prPessoas, prCanceladas);
  for (const std::string& wEntrada : EntradasLeitura()) {
    SetArquivoAtual(FTrazConteudoArquivo ? std::string("PULVOKVT") : wEntrada);
    try {
      const std::string wTexto = TextoEntrada(wEntrada);
      if (UpperCase(wTexto).find("<?XML") != std::string::npos) {
        // The form of each file from its own text.
        TXMLX_Doc wDoc;
        wDoc.LoadFromText(wTexto);
        if (!wDoc.Active()) throw Exception("documento vazio");
        std::vector<TXMLX_Node*> wNotas;
        if (SameText(wDoc.FNode->NomeQualificado(), FNodeXML)) wNotas.push_back(wDoc.FNode);
        pListaNodes(wDoc.FNode, FNodeXML, wNotas);
        FQtdNFSeArq = static_cast<int>(wNotas.size()) - 1;
        for (size_t i = 0; i < wNotas.size(); ++i) {
          FNotaAtual = NumeroNota(TextoFilhoXML(wNotas[i], "NUMERO"));
          try {
            pAdicionaNotaXML(wNotas[i], prNotas, prCanceladas, prPessoas);
          } catch (const ECampoNFSe& e) {
            AddRecusa(e, "nota " + FNotaAtual);
          }
        }
        continue;
      }
      TStringList wLinhas;
      wLinhas.SetText(wTexto);
      if (wLinhas.Count() == 0) continue;
      const std::string& wPrimeira = wLinhas[0];
      FColunado = Length(wPrimeira) == cTamanhoColunado;
      FSeparador = '\b';
      for (char c : wPrimeira)
        if (c < '0' || c > '9') {
          FSeparador = c;
          break;
        }
      int wNaoVazias = 0;
      for (int i = 0; i < wLinhas.Count(); ++i) wNaoVazias += !Trim(wLinhas[i]).empty();
      FQtdNFSeArq = wNaoVazias - 1;
      for (int i = 0; i < wLinhas.Count(); ++i) {
        FNotaAtual.clear();
        try {
          pAdicionaNotaTXT(wLinhas[i], prNotas, prCanceladas, prPessoas);
        } catch (const ECampoNFSe& e) {
          AddRecusa(e, "linha " + std::to_string(i + 1) + (FNotaAtual.empty() ? "" : " (nota " + FNotaAtual + ")"));
        }
      }
    } catch (const std::exception& e) {
      AddErroArquivo(e.what(), wEntrada);
    }
  }
}

void TObjNFSeImport_eISS_Consist::pAdicionaNotaXML(TXMLX_Node* N, TListaNotasNFSe& prNotas,
                                                   TListaNotasNFSe& /*prCanceladas*/, TListaPessoasNFSe& prPessoas) {
  auto T = [N](const char* prNome) { return TextoFilhoXML(N, prNome); };
  TCamposNota c;
  c.Prestador = T("CNPJCPF");
  c.Numero = T("NUMERO");
  c.Serie = T("SERIE");
  c.DataEmissao = T("DTEMISSAO");
  c.DataCancelamento = T("DTCANC");
  c.Valor = T("VLTOTAL");
  c.ISS = T("VLIMP");
  c.Indicador = T("RECIMP");
  c.Servico = T("ATIVIDADE");
  c.Aliquota = T("ALIQUOTA");
  c.NomePrestador = T("RAZAOPREST");
  c.CidadePrestador = T("CIDPREST");
  c.UFPrestador = T("UFPREST");
  c.Tomador = T("IDTOMADOR");
  c.NomeTomador = T("RAZAOTOM");
  c.CidadeTomador = T("CIDTOM");
  c.UFTomador = T("UFTOM");
  c.Verificacao = T("HASHCODENFE");
  c.CidadeNota = T("CODIBGE");
  // A missing or blank cancellation date cancels, as eight zeros do not.
  pAdicionaNota(c, false, c.DataCancelamento != "00000000", prNotas, prPessoas);
}

void TObjNFSeImport_eISS_Consist::pAdicionaNotaTXT(const std::string& prLinha, TListaNotasNFSe& prNotas,
                                                   TListaNotasNFSe& /*prCanceladas*/, TListaPessoasNFSe& prPessoas) {
  // A blank line (a trailing one, say) is no note.
  if (Trim(prLinha).empty()) return;
  TCamposNota c;
  if (FColunado) {
    auto C = [&prLinha](int prInicio, int prTamanho) { return Copy(prLinha, prInicio, prTamanho); };
    c = {C(1, 14),  C(17, 14),  C(31, 1),    C(32, 8),    C(47, 8),    C(56, 11),   C(78, 11),
         C(89, 1),  C(90, 8),   C(98, 4),    C(102, 100), C(202, 40),  C(242, 2),   C(245, 14),
         C(260, 100), C(360, 40), C(400, 2), C(440, 20),  C(457, 7)};
  } else {
    const std::string s(1, FSeparador);
    const std::vector<std::string> p = TString_KVT::Split(s + prLinha + s, FSeparador);
    auto F = [&p](size_t k) { return k < p.size() ? p[k] : std::string(); };
    c = {F(1),  F(4),  F(5),  F(6),  F(10), F(12), F(14), F(15), F(16), F(17),
         F(18), F(19), F(20), F(22), F(24), F(25), F(26), F(33), F(34)};
  }
  c.Prestador = TiraTodosSinais(c.Prestador);
  c.Tomador = TiraTodosSinais(c.Tomador);
  c.Verificacao = Trim(c.Verificacao);
  for (std::string* t : {&c.Serie, &c.DataEmissao, &c.NomePrestador, &c.CidadePrestador, &c.UFPrestador,
                         &c.NomeTomador, &c.CidadeTomador, &c.UFTomador, &c.CidadeNota})
    *t = Trim(*t);
  FNotaAtual = NumeroNota(c.Numero);
  const bool wCancelada = FColunado ? c.DataCancelamento != "00000000"
                                    : !StringReplace(c.DataCancelamento, "0", "", {rfReplaceAll}).empty();
  pAdicionaNota(c, true, wCancelada, prNotas, prPessoas);
}

void TObjNFSeImport_eISS_Consist::pAdicionaNota(const TCamposNota& c, bool prCentesimos, bool prCancelada,
                                                TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas) {
  TTipoNota wTipo = tnNaoPertence;
  if (!fIsCNPJCPFArquivoValido(c.Prestador, c.Tomador, wTipo)) return;
  const bool wEmitida = wTipo == tnEmitida;

  // The values first: a value that does not convert refuses the note before anything is kept.
  TNF_SERV n;
  int wIndicador = 0;
  if (!prCancelada) {
    if (prCentesimos) {
      n.wVlrContabil = Centesimos("valor da nota", c.Valor);
      n.wAliqISSQN = AliquotaPercentual("alíquota", Centesimos("alíquota", c.Aliquota), faPercentual);
      n.wValorISSQN = Centesimos("valor do ISS", c.ISS);
    } else {
      n.wVlrContabil = LeValorCampo("VLTOTAL", c.Valor, cNumeroConsist);
      n.wAliqISSQN = LeValorCampo("ALIQUOTA", c.Aliquota, cNumeroConsist);
      n.wValorISSQN = LeValorCampo("VLIMP", c.ISS, cNumeroConsist);
    }
    wIndicador = StrToIntDef(Trim(c.Indicador), 0);
  }

  // The other party: the taker of a provided note (a client), the provider of a taken one.
  const std::string wDoc = SoNumeros(wEmitida ? c.Tomador : c.Prestador);
  std::string wUF = FCliDiversosUF, wParte = FCliDiversosCNPJ;
  if (!Trim(wDoc).empty()) {
    TCLIENTES_FORNECEDORES* p = prPessoas.Busca(wDoc);
    if (!p) {
      p = &prPessoas.Obtem(wDoc);
      p->bdCNPJCPF = wDoc;
      p->bdIM.clear();
      p->bdIE = "ISENTO";
      p->bdNOME = wEmitida ? c.NomeTomador : c.NomePrestador;
      p->bdAPELIDO = Copy(p->bdNOME, 1, 20);
      p->bdNOMCID = wEmitida ? c.CidadeTomador : c.CidadePrestador;
      p->bdUF = wEmitida ? c.UFTomador : c.UFPrestador;
      p->bdTIPOPESSOA = Length(wDoc) == 11 ? 1 : 0;
    }
    (wEmitida ? p->bdEHCLIENTE : p->bdEHFORNECEDOR) = true;
    wUF = p->bdUF;
    wParte = p->bdCNPJCPF;
  }

  const std::string wNumero = NumeroNota(c.Numero);
  n.wNrDocInicial = n.wNrDocFinal = wNumero;
  n.wDtEmissao = c.DataEmissao;
  n.wCFOP = "5.124-999";
  n.wTipoLancSP = wEmitida ? "E" : "R";
  n.wTipoObs = "F";
  n.wSerie = c.Serie;
  n.wESpecie = "NFS-e";
  n.wCondicao = "V";
  n.wChaveNFSe = c.Verificacao;
  if (!FProduto.empty()) n.wProduto = FProduto;
  n.wCodCidNota = c.CidadeNota;
  n.wUFNota = wUF;
  // Both documents by role: the company on its side.
  n.wIdCliente = wEmitida ? wParte : FCNPJEmpresa;
  n.wFornecedor = wEmitida ? FCNPJEmpresa : wParte;
  n.wCodServ = CodigoServico(c.Servico);
  pSituacaoNFSe(n, prCancelada);
  if (!prCancelada) pFinalizaImportacaoNFSe(n, wIndicador);

  // Notes of one number from different providers are different notes.
  prNotas.Obtem(SoNumeros(c.Prestador) + ";" + wNumero) = std::move(n);
}

void TObjNFSeImport_eISS_Consist::pFinalizaImportacaoNFSe(TNF_SERV& n, int prIndicador) const {
  const bool wEmitida = n.wTipoLancSP == "E";
  if ((prIndicador == 1 && wEmitida) || (prIndicador == 2 && !wEmitida)) n.wVlrISSRet = n.wValorISSQN;
  const Currency wEsperado = RoundCurrency(n.wVlrContabil * n.wAliqISSQN / Currency(100), 2);
  if (Distancia(wEsperado, n.wValorISSQN) <= Currency(0.10))
    n.wBaseISSQN = n.wVlrContabil;
  else if (n.wValorISSQN > Currency() && n.wAliqISSQN > Currency())
    n.wBaseISSQN = RoundCurrency(n.wValorISSQN * Currency(100) / n.wAliqISSQN, 2);
  else
    n.wBaseISSQN = Currency();
  (FLancarIsentas ? n.wVlrIsentas : n.wVlrOutras) = n.wVlrContabil - n.wBaseISSQN;
}

namespace uObjNFSeImport_eISSConsist_ {
const bool gRegistro = (RegisterComponentClass<TObjNFSeImport_eISS_Consist>(), true);
}  // namespace uObjNFSeImport_eISSConsist_

}  // namespace escrita
