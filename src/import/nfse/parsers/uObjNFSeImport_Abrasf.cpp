#include "import/nfse/parsers/uObjNFSeImport_Abrasf.h"
#include "platform/kvt/Numeric_KVT.h"
#include "import/nfse/uMensagensNFSe.h"

#include <cctype>
#include <exception>
#include <initializer_list>

#include "import/nfse/parsers/uObjNFSeImport_AbrasfDocumento.h"
#include "import/nfse/parsers/uObjNFSeImport_NotaControl.h"
#include "import/nfse/parsers/uObjNFSeImport_Publica.h"
#include "import/nfse/parsers/uObjNFSeImport_Valores.h"
#include "platform/enlace/Funcoes_Unificado.h"
#include "platform/kvt/XMLX.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uObjNFSeImport_Abrasf_ {

TXMLX_Node* Filho(const TXMLX_Node* n, std::string_view prNome) { return n ? n->GetChildByName(prNome) : nullptr; }
TXMLX_Node* Primeiro(const TXMLX_Node* n, std::string_view prNome) { return n ? n->GetFirstNodeName(prNome) : nullptr; }
std::string TxtFilho(const TXMLX_Node* n, std::string_view prNome) {
  const TXMLX_Node* w = Filho(n, prNome);
  return w ? Trim(w->FValue) : std::string();
}
std::string TxtPrimeiro(const TXMLX_Node* n, std::string_view prNome) {
  const TXMLX_Node* w = Primeiro(n, prNome);
  return w ? Trim(w->FValue) : std::string();
}
// The first non-empty text among the first elements of those names.
std::string TxtPrimeiroDe(const TXMLX_Node* n, std::initializer_list<std::string_view> prNomes) {
  for (std::string_view s : prNomes)
    if (std::string w = TxtPrimeiro(n, s); !w.empty()) return w;
  return {};
}
long long Inteiro(const std::string& prTexto) {
  const std::string w = Trim(prTexto);
  if (w.empty()) return 0;
  size_t i = (w[0] == '-' || w[0] == '+') ? 1 : 0;
  if (i == w.size() || w.size() > 18) return 0;
  for (size_t j = i; j < w.size(); ++j)
    if (!std::isdigit(static_cast<unsigned char>(w[j]))) return 0;
  return std::stoll(w);
}
bool EhInteiro(const std::string& prTexto) {
  const std::string w = Trim(prTexto);
  if (w.empty() || w.size() > 18) return false;
  for (char c : w)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}
// An amount of the note: a decimal point ("1234.56") or a decimal comma with the thousands point
// ("1.234,56"); blank or missing 0; text that is no amount, or a negative one, refuses the note.
Currency Valor(const TXMLX_Node* n, std::string_view prNome) {
  return LeValorCampo(prNome, n ? n->GetNodeValueByName_Str(prNome) : std::string(), cNumeroQualquerMilhar);
}
bool Presente(const TXMLX_Node* n, std::string_view prNome) { return Primeiro(n, prNome) != nullptr; }
bool Em(long long v, std::initializer_list<long long> l) {
  for (long long x : l)
    if (v == x) return true;
  return false;
}
std::string SemZerosAEsquerda(const std::string& s) {
  size_t i = 0;
  while (i < s.size() && s[i] == '0') ++i;
  return s.substr(i);
}
int ContaDigitos(const std::string& s) {
  int n = 0;
  for (char c : s) n += std::isdigit(static_cast<unsigned char>(c)) ? 1 : 0;
  return n;
}
Currency Zero() { return Currency(); }

// A date of the note as eight digits year, month, day: a date year first or day first, or a month
// ("03/2024", "2024-03", "202403": the month's last day); "" when blank. Any other text raises (the
// note is refused).
std::string TrataData(const std::string& prData, const char* prCampo, const std::string& prNumero) {
  const std::string w = Trim(prData);
  if (w.empty()) return {};
  try {
    if (Length(w) == 7 && w[2] == '/') return LeDataCampo(prCampo, w, fdMesAno);
    if (ContaDigitos(w) == 6 && Length(w) <= 7) {
      const std::string d = SoNumeros(w);
      return LeDataCampo(prCampo, Copy(d, 5, 2) + "/" + Copy(d, 1, 4), fdMesAno);
    }
    return LeDataCampo(prCampo, w, fdQualquer);
  } catch (const ECampoArquivo& e) {
    throw ECampoNFSeAbrasf(e.FCampo, e.FTexto, "Data inválida no campo " + std::string(prCampo) + ": " + w, prNumero);
  }
}

// The two-digit IBGE code of a state.
int CodigoUFIBGE(const std::string& prUF) {
  static const std::pair<const char*, int> c[] = {
      {"RO", 11}, {"AC", 12}, {"AM", 13}, {"RR", 14}, {"PA", 15}, {"AP", 16}, {"TO", 17}, {"MA", 21}, {"PI", 22},
      {"CE", 23}, {"RN", 24}, {"PB", 25}, {"PE", 26}, {"AL", 27}, {"SE", 28}, {"BA", 29}, {"MG", 31}, {"ES", 32},
      {"RJ", 33}, {"SP", 35}, {"PR", 41}, {"SC", 42}, {"RS", 43}, {"MS", 50}, {"MT", 51}, {"GO", 52}, {"DF", 53}};
  for (const auto& [u, n] : c)
    if (SameText(prUF, u)) return n;
  return 0;
}

// The document of a party element: its first Cnpj, else Cpf, NumeroDocumento, Documento (and CpfCnpj).
std::string DocumentoDe(const TXMLX_Node* e, bool prCpfCnpj) {
  if (!e) return {};
  std::string w = TxtPrimeiroDe(e, {"Cnpj", "Cpf", "NumeroDocumento", "Documento"});
  if (w.empty() && prCpfCnpj) w = TxtPrimeiro(e, "CpfCnpj");
  return w;
}

TXMLX_Node* PrimeiroDe(const TXMLX_Node* n, std::initializer_list<std::string_view> prNomes) {
  for (std::string_view s : prNomes)
    if (TXMLX_Node* w = Primeiro(n, s)) return w;
  return nullptr;
}

bool Sucesso(const TXMLX_Node* e, long long prCidade, std::initializer_list<long long> prCidades) {
  const std::string s = UpperCase(TxtFilho(e, "Sucesso"));
  return s == "TRUE" || (s == "1" && Em(prCidade, prCidades));
}

bool PedidoDaNota(const TXMLX_Node* prPedido, const std::string& prNumero) {
  return prPedido && !prNumero.empty() && TxtPrimeiro(Primeiro(prPedido, "IdentificacaoNfse"), "Numero") == prNumero;
}

// The note number as kept: 15 characters become the first 4 and the last 6 read as an integer (the
// first 4 and last 5 when that is no 32-bit integer).
std::string NumeroNota(const std::string& prNumero, bool prEncurta) {
  if (!prEncurta || Length(prNumero) != 15) return prNumero;
  const std::string wFim = Copy(prNumero, 10, 6);
  if (EhInteiro(wFim)) {
    const std::string w = Copy(prNumero, 1, 4) + std::to_string(Inteiro(wFim));
    if (EhInteiro(w) && Inteiro(w) <= 2147483647LL) return w;
  }
  return Copy(prNumero, 1, 4) + Copy(prNumero, 11, 5);
}

void Cancela(TNF_SERV& n, bool prCondicao, bool prZeraValores = true) {
  n.wSitucaoSped = "02";
  n.wTipoNFGISS = "2";
  n.wTipoRecolhimento = "C";
  n.wSitTrib = "C";
  n.wSITDOCSPED = 2;
  n.wSitDocumento = "C";
  n.wObservacao = "NFS-e cancelada";
  if (prCondicao) n.wCondicao = "O";
  if (prZeraValores) n.wVlrContabil = n.wValorISSQN = n.wBaseISSQN = n.wAliqISSQN = Zero();
}

}  // namespace uObjNFSeImport_Abrasf_

Currency fRetornaAliqAbrasf(Currency a) {
  // The one rule of the layout's rates, on every road: 500 -> 5, 0.05 -> 5, 5 -> 5; a rate above
  // 100 % otherwise refuses the note.
  return AliquotaPercentual("Aliquota", a, faCentesimosFracaoOuPercentual);
}

namespace uObjNFSeImport_Abrasf_ {

// The number of a note element as the reader finds it (for the message of a refused note).
std::string NumeroNotaAbrasf(const TXMLX_Node* prNFSe) {
  const TXMLX_Node* N = Filho(prNFSe, "InfNfse");
  if (!N) {
    N = prNFSe;
    if (prNFSe && SameText(prNFSe->FTagName, "CompNfse"))
      if (TXMLX_Node* f = Filho(prNFSe, "Nfse"))
        if (TXMLX_Node* i = Filho(f, "InfNfse")) N = i;
  }
  std::string w = TxtFilho(N, "Numero");
  if (w.empty()) w = TxtFilho(Filho(N, "InfNfse"), "Numero");
  if (w.empty()) w = TxtPrimeiroDe(N, {"Numero", "NumeroNota"});
  return w;
}

void AdicionaNotaAbrasf(TObjNFSeImportXMLX* prSender, TXMLX_Node* prNFSe, int& prChave, TListaNotasNFSe& prNotas,
                        TListaPessoasNFSe& prPessoas, TListaNotasNFSe& prCanceladas, bool prCancelada,
                        bool prValoresNotaCancelada, const std::string& prCNPJEmp,
                        std::vector<std::string>* prListaIncons, const std::string& prDocAuxiliar);

}  // namespace uObjNFSeImport_Abrasf_

void pAdicionaNotaAbrasf_XMLX(TObjNFSeImportXMLX* prSender, TXMLX_Node* prNFSe, int& prChave,
                              TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas, TListaNotasNFSe& prCanceladas,
                              bool prCancelada, int /*prNotaSubst*/, bool prValoresNotaCancelada,
                              const std::string& prCNPJEmp, std::vector<std::string>* prListaIncons,
                              const std::string& prDocAuxiliar) {
  using namespace uObjNFSeImport_Abrasf_;
  // A field refused anywhere in the note refuses it with its number.
  try {
    AdicionaNotaAbrasf(prSender, prNFSe, prChave, prNotas, prPessoas, prCanceladas, prCancelada, prValoresNotaCancelada,
                       prCNPJEmp, prListaIncons, prDocAuxiliar);
  } catch (const ECampoNFSeAbrasf&) {
    throw;
  } catch (const ECampoNFSe& e) {
    throw ECampoNFSeAbrasf(e.FCampo, e.FTexto, e.what(), NumeroNotaAbrasf(prNFSe));
  }
}

void uObjNFSeImport_Abrasf_::AdicionaNotaAbrasf(TObjNFSeImportXMLX* prSender, TXMLX_Node* prNFSe, int& prChave,
                                                TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas,
                                                TListaNotasNFSe& prCanceladas, bool prCancelada,
                                                bool prValoresNotaCancelada, const std::string& prCNPJEmp,
                                                std::vector<std::string>* prListaIncons,
                                                const std::string& prDocAuxiliar) {
  using namespace uObjNFSeImport_Abrasf_;
  if (!prNFSe) return;
  auto* wAbrasf = dynamic_cast<TObjNFSEImport_Abrasf*>(prSender);
  auto* wNotaControl = dynamic_cast<const TAjustesNotaControl*>(prSender);
  // 1. The note element.
  TXMLX_Node* N = Filho(prNFSe, "InfNfse");
  if (!N) {
    N = prNFSe;
    if (SameText(prNFSe->FTagName, "CompNfse"))
      if (TXMLX_Node* f = Filho(prNFSe, "Nfse"))
        if (TXMLX_Node* i = Filho(f, "InfNfse")) N = i;
  }
  // 2. Number.
  std::string wNumero = TxtFilho(N, "Numero");
  if (wNumero.empty()) wNumero = TxtFilho(Filho(N, "InfNfse"), "Numero");
  if (wNumero.empty()) wNumero = TxtPrimeiro(N, "NumeroNota");

  // 3. Whose note: the provider (digits), else the provider of a declaration (as written), then the taker.
  auto DaEmpresa = [&](const std::string& d) {
    return !d.empty() && ((!prCNPJEmp.empty() && d == prCNPJEmp) || (!prDocAuxiliar.empty() && d == prDocAuxiliar));
  };
  TXMLX_Node* wPrestEl = nullptr;
  std::string wDocPrest;
  for (std::string_view s : {"PrestadorServico", "Prestador", "DadosPrestador"}) {
    TXMLX_Node* e = Primeiro(N, s);
    if (!e) continue;
    wDocPrest = TiraTodosSinais(DocumentoDe(e, false));
    if (!wDocPrest.empty()) {
      wPrestEl = e;
      break;
    }
  }
  TXMLX_Node* wUFEl = wPrestEl;
  if (wDocPrest.empty())
    if (TXMLX_Node* D = Primeiro(N, "DeclaracaoPrestacaoServico")) {
      wDocPrest = DocumentoDe(PrimeiroDe(D, {"PrestadorServico", "Prestador", "DadosPrestador"}), false);
      wUFEl = D;
    }
  std::string wDir, wDocPart, wUFPart;
  if (DaEmpresa(wDocPrest)) {
    wDir = "E";
  } else {
    TXMLX_Node* T = PrimeiroDe(N, {"TomadorServico", "Tomador"});
    if (!T) return;
    const std::string wDocTom = TiraTodosSinais(DocumentoDe(T, true));
    if (!DaEmpresa(wDocTom)) {
      if (prListaIncons) {
        const std::string m = MsgParteNaoPertenceNFSe("O documento número '" + wNumero + "'", " CNPJ do prestador: '") +
                              fRetornaCNPJCPFFormatado(wDocPrest) + "'. CNPJ do tomador: '" +
                              fRetornaCNPJCPFFormatado(wDocTom) + "'.";
        prListaIncons->push_back(m);
        if (prSender) prSender->FRecusasIncons.insert(m);
      }
      return;
    }
    wDir = "R";
    wDocPart = wDocPrest;
    wUFPart = TxtPrimeiro(wUFEl, "UF");
    if (wUFPart.empty()) wUFPart = TxtPrimeiro(wUFEl, "Estado");
  }

  // 5. The note record.
  const std::string wCNPJEmp = prCNPJEmp.empty() && prSender ? prSender->FCNPJEmpresa : prCNPJEmp;
  if (wNumero.empty()) wNumero = TxtPrimeiroDe(N, {"Numero", "NumeroNota"});
  const std::string wChave = (wDir == "R" ? wDocPart : std::string()) + "_" + wNumero;
  const bool wNova = prNotas.Busca(wChave) == nullptr;
  ++prChave;
  TNF_SERV& n = prNotas.Obtem(wChave);
  // A field refused further on (a value that is no amount) leaves nothing of a note made here.
  struct TDesfazNota {
    TListaNotasNFSe& Notas;
    const std::string& Chave;
    int& Contador;
    bool Nova;
    const int Excecoes = std::uncaught_exceptions();
    ~TDesfazNota() {
      if (std::uncaught_exceptions() <= Excecoes) return;
      if (Nova) Notas.Remove(Chave);
      --Contador;
    }
  } wDesfaz{prNotas, wChave, prChave, wNova};
  // A number that is not one, or longer than its column, refuses the note.
  try {
    LeNumeroCampo("Numero", wNumero, 15);
  } catch (const ECampoArquivo& e) {
    throw ECampoNFSeAbrasf(e.FCampo, e.FTexto, e.what(), wNumero);
  }
  try {
    // 6. Number kept.
    n.wNrDocInicial = n.wNrDocFinal = NumeroNota(wNumero, prSender && !prSender->FManterNRDocOriginal);
    // 7. Dates.
    if (wAbrasf) n.wDtEmissao = TrataData(TxtPrimeiro(N, wAbrasf->GetTagDataNF()), "DataEmissao", wNumero);
    n.wDtCompetencia = TrataData(TxtPrimeiro(N, "Competencia"), "Competencia", wNumero);
    // A Publica sender dating by the competence: the RPS date, when there is one, is both dates.
    auto* wPublica = dynamic_cast<const TObjNFSeImport_Publica*>(prSender);
    if (wPublica && wAbrasf->GetTagDataNF() == "Competencia")
      if (std::string d = TrataData(TxtPrimeiro(N, "DataEmissaoRps"), "DataEmissaoRps", wNumero); !d.empty())
        n.wDtEmissao = n.wDtCompetencia = d;
    if (n.wDtEmissao.empty()) n.wDtEmissao = TrataData(TxtPrimeiro(N, "DataEmissao"), "DataEmissao", wNumero);
    // Dating by the RPS: a note without an RPS date keeps the date it has.
    if (wPublica && wPublica->FDataRPS)
      if (std::string d = TrataData(TxtPrimeiro(N, "DataEmissaoRps"), "DataEmissaoRps", wNumero); !d.empty())
        n.wDtEmissao = d;
    // A NotaControl sender dating by the competence: its text as written.
    if (wNotaControl && wNotaControl->wDataFixa) n.wDtEmissao = TxtPrimeiro(N, "Competencia");
    n.wDtExecucaoServ = n.wDtEmissao;
    if (Trim(n.wDtEmissao).empty())
      throw ECampoNFSeAbrasf("DataEmissao", "", "Data não informada no campo DataEmissao", wNumero);
  } catch (const ECampoNFSe&) {
    // The note is refused whole: nothing of it stays (wDesfaz).
    throw;
  }
  // 8. Fixed fields.
  n.wESpecie = "NFS-e";
  n.wIndicador = Inteiro(TxtFilho(N, "RegimeEspecialTributacao")) == 0 ? "N" : "S";
  n.wCondicao = prSender && prSender->FCondPag != "-1" ? prSender->FCondPag : std::string();
  if (n.wCondicao.empty()) n.wCondicao = "V";
  n.wTipoObs = "F";
  n.wCodCidNota = "0";
  n.wChaveNFSe = TxtPrimeiro(N, "CodigoVerificacao");
  if (n.wChaveNFSe.empty()) n.wChaveNFSe = TxtPrimeiro(N, "codigoValidacao");
  n.wProduto = prSender ? prSender->FProduto : std::string();
  n.wUFNota = wUFPart;
  n.wTipoLancSP = n.wTipoLancISSQN = wDir;
  n.wFornecedor = wDir == "E" ? wCNPJEmp : wDocPart;
  // 9. City of the note for the city rules.
  long long wCidade = Inteiro(TxtPrimeiro(N, "CodigoMunicipio"));
  if (wCidade == 0) wCidade = Inteiro(TxtFilho(Primeiro(N, "OrgaoGerador"), "CodigoMunicipio"));

  // 10. Cancellation.
  bool wCanc = prCancelada;
  TXMLX_Node* wAvo = N->FParentNode ? N->FParentNode->FParentNode : nullptr;
  const bool wAvoComp = wAvo && SameText(wAvo->FTagName, "CompNfse");
  if (TxtPrimeiro(N, "StatusNfse") == "2") {
    wCanc = true;
  } else if (TxtPrimeiro(N, "Status") == "2" && wCidade == 3204252) {
    wCanc = true;
  } else {
    // The city's confirmation of the cancellation, when the file gives it.
    const TXMLX_Node* wConfirmacao = nullptr;
    if (TXMLX_Node* c = Primeiro(N, "InfConfirmacaoCancelamento")) {
      wCanc = Sucesso(c, wCidade, {4115804, 4310207});
      wConfirmacao = c;
    } else if (wAvoComp) {
      if (TXMLX_Node* c2 = Primeiro(wAvo, "InfConfirmacaoCancelamento")) {
        wCanc = Sucesso(c2, wCidade, {4115804, 4310207, 3127701});
        wConfirmacao = c2;
      } else if (TxtPrimeiro(N, "Status") == "2") {
        wCanc = true;
      } else {
        // A request for this note cancels it; none leaves what the parser found.
        for (TXMLX_Node* p : wAvo->GetListNodes("InfPedidoCancelamento"))
          if (PedidoDaNota(p, wNumero)) wCanc = true;
      }
    }
    // A note cancelled by its own request keeps the date of that cancellation.
    const TXMLX_Node* wAnulacao = wCanc && wAvoComp && !Primeiro(wAvo, "InfConfirmacaoCancelamento")
                                      ? Primeiro(wAvo, "NfseCancelamento")
                                      : nullptr;
    auto PeloCodigo = [&](const TXMLX_Node* c) {
      return Em(Inteiro(TxtPrimeiro(c, "CodigoCancelamento")), {1, 2, 4}) ||
             (UpperCase(TxtFilho(c, "Sucesso")) == "1" && Em(wCidade, {4115804, 4310207}));
    };
    if (!wCanc) {
      if (TXMLX_Node* c = Primeiro(N, "NfseCancelamento")) {
        if (PeloCodigo(c)) {
          wCanc = true;
          wAnulacao = c;
        } else if (TXMLX_Node* p = Primeiro(prNFSe, "InfPedidoCancelamento"); PedidoDaNota(p, wNumero)) {
          wCanc = true;
          wAnulacao = p;
        }
      } else if (wAvoComp) {
        if (TXMLX_Node* c3 = Primeiro(wAvo, "NfseCancelamento"); c3 && PeloCodigo(c3)) {
          wCanc = true;
          wAnulacao = c3;
        }
      }
    }
    if (!wCanc)
      if (TXMLX_Node* c = Primeiro(N, "Cancelamento"); c && Primeiro(c, "ConfirmacaoCancelamento")) {
        wCanc = true;
        wAnulacao = c;
      }
    // A note the city confirmed cancelled is cancelled on the day of the confirmation.
    if (!wAnulacao && wCanc && wConfirmacao && !TxtPrimeiro(wConfirmacao, "DataHora").empty()) wAnulacao = wConfirmacao;
    if (wAnulacao) n.wDtAnulacao = TrataData(TxtPrimeiro(wAnulacao, "DataHora"), "DataHora", wNumero);
    if (!wCanc) {
      TXMLX_Node* r = Primeiro(N, "Rps");
      if (r && TxtPrimeiro(r, "Status") == "2")
        wCanc = true;
      else if (TXMLX_Node* i = Primeiro(N, "IdentificacaoRps"); i && TxtPrimeiro(i, "Status") == "2")
        wCanc = true;
    }
  }

  // 11. Totals of the note.
  bool wTotais = false, wBaseEl = false;
  Currency wLiquido;
  if (TXMLX_Node* vn = Filho(N, "ValoresNfse"); vn && !wCanc) {
    wLiquido = Valor(vn, "ValorLiquidoNfse");
    wTotais = wBaseEl = true;
    n.wValorISSQN = Valor(vn, "ValorIss");
    n.wBaseISSQN = Valor(vn, "BaseCalculo");
    n.wAliqISSQN = fRetornaAliqAbrasf(Valor(vn, "Aliquota"));
  }
  // 12. Substituted note.
  {
    const std::string s = TxtFilho(N, "NfseSubstituida");
    n.wNFSeSubs = Length(s) == 15 && prSender && !prSender->FManterNRDocOriginal ? Copy(s, 1, 4) + Copy(s, 11, 5) : s;
    if (SemZerosAEsquerda(Trim(s)).empty()) n.wNFSeSubs.clear();
  }
  // 13. Series.
  n.wSerie = TxtFilho(Filho(N, "IdentificacaoRps"), "Serie");
  if (n.wSerie.empty()) n.wSerie = TxtFilho(N, "Serie");
  if (n.wSerie.empty() && prSender) n.wSerie = prSender->FSerie;
  // 14.
  n.wTipoNotaITJ = "B";
  n.wSitDocumento = "N";
  n.wTipoRecolhimento.clear();
  n.wSitTrib.clear();
  bool wRetido = false;
  {
    const std::string r = TxtPrimeiro(N, "IssRetido");
    wRetido = r >= "1" && r < "2";
  }
  // 15. Situation (set again after the values, which a cancelled note does not keep).
  // A note the run read already, now in its cancelled version (which carries no values): it keeps
  // the values read then, as when its cancellation comes first; whether a cancelled note keeps
  // them is the general parameter's to say when the entry is written.
  auto Situacao = [&]() {
    if (wCanc) {
      Cancela(n, true, wNova);
    } else {
      n.wSitucaoSped = "00";
      n.wTipoNFGISS = wRetido ? "5" : "1";
    }
  };
  Situacao();
  // 16. Activity.
  n.wCodAtvSer.clear();
  if (wAbrasf && !wAbrasf->GetTagAtividadeElemento().empty()) {
    const std::string a = TxtPrimeiro(N, wAbrasf->GetTagAtividadeElemento());
    n.wCodAtvSer = wAbrasf->GetTipoTagAtividade() != 0 ? fTrataCodAtv(a, tmXX_XX, true) : a;
  } else if (wNotaControl && !wNotaControl->wTagAtividade.empty()) {
    const std::string a = TxtPrimeiro(N, wNotaControl->wTagAtividade);
    n.wCodAtvSer = wNotaControl->wTpTagAtividade != 0 ? fTrataCodAtv(a, tmXX_XX, true) : a;
  }
  if (n.wCodAtvSer.empty()) n.wCodAtvSer = fTrataCodAtv(TxtPrimeiro(N, "ItemListaServico"), tmXX_XX, true);
  if (n.wCodAtvSer.empty()) n.wCodAtvSer = fTrataCodAtv(TxtPrimeiro(N, "CodigoItem1162003"), tmXX_XX, true);
  n.wCodAtv = fTrataCodAtv(TxtPrimeiro(N, "ItemListaServico"), tmXX_XX, true);
  n.wCodServ = n.wCodAtvSer;

  // 17. Values.
  TXMLX_Node* V = Primeiro(N, "Valores");
  if (V && (!wCanc || prValoresNotaCancelada)) {
    const bool rIr = TxtPrimeiro(N, "RetidoIr") != "2", rPis = TxtPrimeiro(N, "RetidoPis") != "2",
               rCof = TxtPrimeiro(N, "RetidoCofins") != "2", rCsll = TxtPrimeiro(N, "RetidoCsll") != "2";
    const std::vector<TXMLX_Node*> wServicos = N->GetListNodes("Servico");
    auto ValorServicos = [&](const TXMLX_Node* v) {
      Currency w = Valor(v, "ValorServicos");
      if (wCidade == 3549904) w -= Valor(v, "DescontoIncondicionado");
      return w;
    };
    if (!wRetido && TxtFilho(N, "IssRetido").empty()) wRetido = TxtFilho(V, "IssRetido") == "1";
    if (wServicos.size() > 1) {
      n.wVlrContabil = n.wVlrDeducoes = n.wVlrINSS = n.wValorIRRF = n.wVlrPISRet = n.wVlrCofinsRet = n.wVlrCSLLRet =
          n.wVlrISSRet = Zero();
      if (!wTotais) n.wValorISSQN = n.wBaseISSQN = Zero();
      bool wISSNota = false;
      for (TXMLX_Node* S : wServicos) {
        TXMLX_Node* v = Primeiro(S, "Valores");
        if (!v) continue;
        n.wVlrContabil += ValorServicos(v);
        n.wVlrDeducoes += Valor(v, "ValorDeducoes");
        n.wVlrINSS += Valor(v, "ValorInss");
        if (rIr) n.wValorIRRF = Valor(v, "ValorIr");
        if (rPis) n.wVlrPISRet = Valor(v, "ValorPis");
        if (rCof) n.wVlrCofinsRet = Valor(v, "ValorCofins");
        if (rCsll) n.wVlrCSLLRet = Valor(v, "ValorCsll");
        if (!wTotais) {
          n.wValorISSQN += Valor(v, "ValorIss");
          if (Filho(v, "BaseCalculo")) {
            n.wBaseISSQN += Valor(v, "BaseCalculo");
            wBaseEl = true;
          } else if (Filho(v, "ValorBaseCalculo")) {
            n.wBaseISSQN += Valor(v, "ValorBaseCalculo");
            wBaseEl = true;
          }
        }
        if (!wISSNota) {
          Currency a = wRetido ? Valor(v, "ValorIssRetido") : Zero();
          if (TxtFilho(v, "IssRetido").find('.') != std::string::npos && a.IsZero()) {
            a = Valor(v, "IssRetido");
            wRetido = a > Zero();
          }
          if (a.IsZero() && wRetido) {
            a = Valor(v, "ValorIss");
            if (a.IsZero()) {
              a = n.wValorISSQN;
              wISSNota = wTotais;
            }
          }
          if (wISSNota)
            n.wVlrISSRet = a;
          else
            n.wVlrISSRet += a;
        }
      }
    } else {
      n.wVlrContabil = ValorServicos(V);
      n.wVlrDeducoes = Valor(V, "ValorDeducoes");
      if (!wRetido && Valor(V, "ValorIssRetido") > Zero()) wRetido = true;
      if (wRetido) n.wVlrISSRet = Valor(V, "ValorIssRetido");
      if (TxtFilho(V, "IssRetido").find('.') != std::string::npos && n.wVlrISSRet.IsZero()) {
        n.wVlrISSRet = Valor(V, "IssRetido");
        wRetido = n.wVlrISSRet > Zero();
      }
      if (wRetido && n.wVlrISSRet.IsZero()) n.wVlrISSRet = Valor(V, "ValorIss");
      if (wRetido && n.wVlrISSRet.IsZero()) n.wVlrISSRet = n.wValorISSQN;
      if (rIr) n.wValorIRRF = Valor(V, "ValorIr");
      if (rPis) n.wVlrPISRet = Valor(V, "ValorPis");
      if (rCof) n.wVlrCofinsRet = Valor(V, "ValorCofins");
      if (rCsll) n.wVlrCSLLRet = Valor(V, "ValorCsll");
      n.wVlrINSS = Valor(V, "ValorInss");
      if (!wTotais) {
        n.wValorISSQN = Valor(V, "ValorIss");
        if (Filho(V, "BaseCalculo")) {
          n.wBaseISSQN = Valor(V, "BaseCalculo");
          wBaseEl = true;
        } else {
          n.wBaseISSQN = Valor(V, "ValorBaseCalculo");
          wBaseEl = Filho(V, "ValorBaseCalculo") != nullptr;
        }
      }
      if (prSender && prSender->FBuscaCodCidadeISSRet && wRetido && wServicos.size() == 1)
        if (std::string c = TxtPrimeiro(wServicos[0], "CodigoMunicipio"); !c.empty()) n.wCodCidNota = c;
    }
    // 17.4 - 17.10
    if (!wTotais)
      n.wAliqISSQN = fRetornaAliqAbrasf(Filho(V, "Aliquota") ? Valor(V, "Aliquota") : Valor(V, "ValorAliquota"));
    if (prSender) n.wAliqIRRF = prSender->FPercIR;
    if (!n.wAliqIRRF.IsZero() && !n.wValorIRRF.IsZero()) {
      n.wBaseIRRF = RoundCurrency(n.wValorIRRF * Currency(100) / n.wAliqIRRF, 4);
      if (n.wVlrContabil < n.wBaseIRRF) n.wBaseIRRF = n.wVlrContabil;
    }
    if (!(prSender && prSender->FManterValISS) && n.wBaseISSQN > Zero() && n.wValorISSQN.IsZero())
      n.wValorISSQN = n.wAliqISSQN > Zero() ? TNumeric_KVT::GetArredondaPercentual(n.wBaseISSQN, n.wAliqISSQN, 2)
                                            : n.wVlrISSRet;
    n.wVlrIsentas = n.wVlrOutras = n.wReducISSQN = Zero();
    if (n.wBaseISSQN.IsZero() && n.wValorISSQN > Zero() && n.wAliqISSQN > Zero())
      n.wBaseISSQN = RoundCurrency(n.wValorISSQN * Currency(100) / n.wAliqISSQN, 4);
    if (const Currency d = Valor(V, "DescontoIncondicionado"); d > Zero()) n.wVlrDesconto = d;
    if (n.wVlrContabil > Zero() && n.wVlrContabil != n.wBaseISSQN) {
      if (n.wVlrDesconto == n.wVlrContabil - n.wBaseISSQN || (n.wBaseISSQN.IsZero() && !wTotais && !wBaseEl))
        n.wVlrContabil -= n.wVlrDesconto;
      else if (n.wVlrContabil - n.wVlrDesconto == wLiquido)
        n.wVlrContabil = wLiquido;
      const Currency wDif = n.wVlrContabil - n.wBaseISSQN;
      if (prSender && prSender->FLancarIsentas)
        n.wVlrIsentas = wDif;
      else
        n.wVlrOutras = wDif;
      n.wReducISSQN = n.wVlrContabil.IsZero() ? Zero() : RoundCurrency(wDif * Currency(100) / n.wVlrContabil, 4);
    }
    n.wVlrAcresIR = n.wVlrMateriais = n.wVlrSubEmpreitada = n.wVlrLocacao = n.wVlrPIS_LR = n.wVlrCofins_LR = Zero();
    if (wCanc) Cancela(n, true);  // the values of a cancelled note are its withholdings only
  } else if (!V && !wCanc) {
    // 18. The other value layout.
    if (TXMLX_Node* I = Primeiro(N, "informacoesTributaveis")) {
      n.wVlrContabil = Valor(I, wCidade == 3549904 ? "ValorLiquidoNfse" : "ValorServico");
      n.wVlrDeducoes = Valor(I, "ValorDeducoes");
      n.wVlrOutras = Valor(I, "outrasRetencoes");
      n.wVlrPISRet = Valor(I, "pis");
      n.wVlrCofinsRet = Valor(I, "cofins");
      n.wVlrINSS = Valor(I, "inss");
      n.wVlrCSLLRet = Valor(I, "csll");
      n.wValorIRRF = Valor(I, "ir");
      n.wAliqISSQN = Valor(I, "aliquota");
      n.wBaseISSQN = Valor(I, "baseCalculo");
      n.wValorISSQN = Valor(I, "valorISS");
      const Currency d = Valor(I, "DescontoIncondicionado") + Valor(I, "DescontoCondicionado");
      if (n.wVlrContabil > Zero() && n.wVlrContabil != n.wBaseISSQN && n.wVlrContabil - n.wBaseISSQN == d) {
        n.wVlrDesconto = d;
        n.wVlrContabil -= d;
      }
    }
  }
  if (!wCanc) n.wTipoNFGISS = wRetido ? "5" : "1";

  // 19. Substitution in 4125506.
  long long wCidTrab = Inteiro(TxtFilho(Primeiro(Primeiro(N, "PrestadorServico"), "Endereco"), "CodigoMunicipio"));
  if (!n.wNFSeSubs.empty() && wCidTrab == 4125506 && !(prSender && prSender->FNaoCancSubstituicao)) {
    Cancela(n, false);
    n.wValorIRRF = n.wVlrINSS = n.wVlrPISRet = n.wVlrCofinsRet = n.wVlrCSLLRet = n.wVlrDeducoes = n.wVlrISSRet =
        n.wReducISSQN = n.wVlrOutras = n.wAliqIRRF = Zero();
  }
  // 20.
  if (!wCanc && n.wVlrContabil.IsZero() && n.wBaseISSQN > Zero()) n.wVlrContabil = n.wBaseISSQN;

  // 21. Taker of an issued note.
  bool wAddPessoa = true;
  wCidTrab = 0;
  const bool wExterior = !prSender || (wAbrasf && wAbrasf->wClientesExterior);
  if (wDir == "E") {
    TXMLX_Node* T = PrimeiroDe(N, {"TomadorServico", "Tomador", "IdentificacaoTomador"});
    if (T) {
      wDocPart = DocumentoDe(T, true);
      if (wDocPart.empty() && !(Primeiro(T, "RazaoSocial") && Filho(T, "Nome"))) wAddPessoa = false;
      TXMLX_Node* E = wExterior ? Primeiro(T, "Endereco") : nullptr;
      auto Estrangeiro = [&]() {
        wDocPart = Copy(TxtPrimeiro(T, "RazaoSocial"), 1, 20);
        n.wCodCidNota = "9999999";
        n.wUFNota = "EX";
        wCidTrab = 9999999;
        wAddPessoa = true;
      };
      if (E) {
        const bool wValido = !wDocPart.empty() && fCNPJ_CPF_Correto(wDocPart);
        if (!wValido) {
          const std::string u = TxtFilho(E, "Uf"), c = TxtFilho(E, "CodigoMunicipio");
          if ((u.empty() && (c.empty() || c == "0")) || SameText(u, "EX")) Estrangeiro();
        } else if (Length(SoNumeros(wDocPart)) < 11 && TxtFilho(E, "Estado").empty() &&
                   TxtFilho(E, "Cidade") == "9999999") {
          Estrangeiro();
        }
      }
      TXMLX_Node* EE = E ? E : Primeiro(N, "EnderecoExterior");
      if (EE && wDocPart.empty() && wExterior && !TxtPrimeiro(EE, "EnderecoCompletoExterior").empty()) Estrangeiro();
      if (wDocPart.empty() && prSender && !prSender->FCliDiversosCNPJ.empty()) {
        wDocPart = prSender->FCliDiversosCNPJ;
        n.wUFNota = prSender->FCliDiversosUF;
        wAddPessoa = false;
      }
      if (n.wUFNota.empty()) n.wUFNota = TxtPrimeiroDe(T, {"Uf", "Estado"});
    } else if (prSender && !prSender->FCliDiversosCNPJ.empty()) {
      wDocPart = prSender->FCliDiversosCNPJ;
      n.wUFNota = prSender->FCliDiversosUF;
      wAddPessoa = false;
    } else {
      wAddPessoa = false;
    }
  }
  // 22. A CPF written as 14 characters.
  if (!(wAbrasf && wAbrasf->wClientesExterior) && Length(wDocPart) == 14 && !fCGCCorreto(wDocPart) &&
      fCPFCorreto(Copy(wDocPart, 4, 11)))
    wDocPart = Copy(wDocPart, 4, 11);
  // 23.
  n.wIdCliente = wDir == "E" ? wDocPart : wCNPJEmp;
  if (wAbrasf && wAbrasf->wClientesExterior && !wAbrasf->FCliExteriorID.empty() && n.wUFNota == "EX") {
    n.wIdCliente = wAbrasf->FCliExteriorID;
    wAddPessoa = false;
  }
  // 24. The other party.
  TCLIENTES_FORNECEDORES* wPessoa = nullptr;
  if (wAddPessoa && !wDocPart.empty()) {
    TCLIENTES_FORNECEDORES& p = prPessoas.Obtem(wDocPart);
    const TCLIENTES_FORNECEDORES wAnterior = p;
    const bool wJaExistia = !p.bdNOME.empty() || !p.bdCNPJCPF.empty();
    wPessoa = &p;
    TXMLX_Node* P = wDir == "R" ? PrimeiroDe(N, {"PrestadorServico", "Prestador", "DadosPrestador", "IdentificacaoPrestador"})
                                : PrimeiroDe(N, {"TomadorServico", "Tomador", "IdentificacaoTomador"});
    (wDir == "R" ? p.bdEHFORNECEDOR : p.bdEHCLIENTE) = true;
    if (n.wUFNota != "EX") {
      p.bdCNPJCPF = wDocPart;
      const size_t l = TiraTodosSinais(wDocPart).size();
      p.bdTIPOPESSOA = l == 11 ? 1 : l == 14 ? 0 : 2;
    } else {
      p.bdCNPJCPF.clear();
      p.bdTIPOPESSOA = 2;
    }
    if (P) {
      std::string wNome = TxtPrimeiro(P, "RazaoSocial");
      if (wNome.empty()) wNome = TxtFilho(N, "RazaoSocial");
      if (wNome.empty()) wNome = TxtFilho(P, "Nome");
      if (!wNome.empty()) p.bdNOME = wNome;
      p.bdAPELIDO = TxtFilho(P, "NomeFantasia");
      if (p.bdAPELIDO.empty()) p.bdAPELIDO = p.bdNOME;
      if (!Primeiro(P, "RazaoSocial")) p.bdNOME = p.bdAPELIDO;
      TXMLX_Node* E = Primeiro(N, wDir == "R" ? "EnderecoPrestador" : "EnderecoTomador");
      if (!E) E = Filho(N, "Endereco");
      if (!E) E = Primeiro(P, "Endereco");
      std::string wNomeCidade;
      if (E) {
        if (Filho(E, "Endereco"))
          p.bdENDERECO = TxtFilho(E, "Endereco") + "," + TxtFilho(E, "Numero");
        else if (Filho(E, "logradouro"))
          p.bdENDERECO = TxtFilho(E, "logradouro") + "," + TxtFilho(E, "Numero");
        else
          p.bdENDERECO = TxtFilho(E, "Rua") + "," + TxtFilho(E, "Numero");
        p.bdCOMPLEMENTO = TxtFilho(E, "Complemento");
        p.bdCEP = TxtFilho(E, "Cep");
        p.bdBAIRRO = TxtFilho(E, "Bairro");
        if (wCidTrab != 9999999) wCidTrab = Inteiro(TxtFilho(E, "CodigoMunicipio"));
        p.bdUF = n.wUFNota == "EX" ? "EX" : TxtFilho(E, "Uf");
        if (p.bdUF.empty()) p.bdUF = TxtFilho(E, "estado");
        p.bdIE = "ISENTO";
        if (wCidTrab == 0) wCidTrab = Inteiro(TxtFilho(E, "Cidade"));
        if (wCidTrab == 0) wCidTrab = Inteiro(TxtPrimeiro(N, "MunicipioPrestacaoServico"));
        if (wCidTrab == 0) wCidTrab = Inteiro(TxtPrimeiro(N, "codigoCidade"));
        if (p.bdUF.empty()) p.bdUF = TxtFilho(E, "Estado");
        if (Trim(p.bdENDERECO) == ",") p.bdENDERECO.clear();
        if (const size_t b = UpperCase(p.bdENDERECO).find("BAIRRO"); p.bdBAIRRO.empty() && b != std::string::npos) {
          p.bdBAIRRO = p.bdENDERECO.substr(b + 6);
          p.bdENDERECO = p.bdENDERECO.substr(0, b);
        }
        wNomeCidade = TxtFilho(E, "Municipio");
        if (wNomeCidade.empty() && wCidTrab == 0 && ContaDigitos(TxtFilho(E, "Cidade")) == 0)
          wNomeCidade = TxtFilho(E, "Cidade");
        // A city written by name only: its code from the caller's look-up.
        if (wCidTrab == 0 && prSender && prSender->FOnTrataCidade)
          wCidTrab = Inteiro(fConsultaCidadeNFSe(*prSender, mcIBGEPorNome, wNomeCidade, Trim(p.bdUF), "0"));
      } else if (!(wAbrasf && prSender->FAbrasfPontaGrossaPR && wJaExistia)) {
        p.bdCEP = TxtFilho(P, "Cep");
        p.bdBAIRRO = TxtFilho(P, "Bairro");
        wCidTrab = Inteiro(TxtFilho(P, "CodigoMunicipioIbge"));
        p.bdUF = TxtFilho(P, "Uf");
        p.bdIE = TxtFilho(P, "Inscricao");
        std::string a = TxtFilho(P, "NumeroLogradouro") + ", " + TxtFilho(P, "ComplementoLogradouro");
        if (a.rfind(",", 0) == 0) a = a.substr(2);
        if (Trim(a).empty() || Trim(a) == ",") a = TxtFilho(P, "Logradouro");
        p.bdENDERECO = a;
      }
      if (p.bdIE.empty()) p.bdIE = "ISENTO";
      p.bdFONE = TxtPrimeiro(P, "Telefone");
      p.bdEMAIL = TxtPrimeiro(P, "Email");
      if (p.bdFONE.empty() && p.bdEMAIL.empty())
        if (TXMLX_Node* c = Filho(N, "Contato")) {
          p.bdFONE = TxtFilho(c, "Telefone");
          p.bdEMAIL = TxtFilho(c, "Email");
        }
      if (wCidTrab == 0 && n.wUFNota != "EX")
        wCidTrab = Inteiro(TxtFilho(Primeiro(N, "OrgaoGerador"), "CodigoMunicipio"));
      if (wCidTrab >= 10000 && wCidTrab <= 99999 && !Trim(p.bdUF).empty())
        if (const int u = CodigoUFIBGE(Trim(p.bdUF))) wCidTrab = u * 100000LL + wCidTrab;
      // The caller's look-up names the city of a known code and gives a person without state its own.
      const bool wBusca = wCidTrab != 0 && prSender && prSender->FOnTrataCidade;
      if (wBusca)
        if (std::string c = fConsultaCidadeNFSe(*prSender, mcNomePorIBGE, "", "", std::to_string(wCidTrab)); !c.empty())
          p.bdNOMCID = c;
      if (p.bdNOMCID.empty()) p.bdNOMCID = wNomeCidade;
      if (p.bdCODCID.empty() && wCidTrab != 0) p.bdCODCID = std::to_string(wCidTrab);
      if (wBusca && Trim(p.bdUF).empty()) {
        p.bdUF = fConsultaCidadeNFSe(*prSender, mcUFPorIBGE, "", "", std::to_string(wCidTrab));
        n.wUFNota = p.bdUF;
      }
    }
    p.CompletaCom(wAnterior);
  }
  // 25. The note's city from the service's municipality, for the senders that ask for it.
  if (prSender && prSender->FOnTrataCidade && (wNotaControl || (wAbrasf && wAbrasf->wObterCidadeNota))) {
    long long c = 0;
    for (std::string_view s : {"IBGE", "MunicipioIncidencia", "MunicipioPrestacaoServico", "CodigoMunicipio"})
      if ((c = Inteiro(TxtPrimeiro(N, s))) != 0) break;
    if (c != 0) {
      wCidTrab = c;
      n.wUFNota = fConsultaCidadeNFSe(*prSender, mcUFPorIBGE, "", "", std::to_string(c));
      n.wCodCidNota = fConsultaCidadeNFSe(*prSender, mcCodigoNota, "", "", std::to_string(c));
    }
  }
  // 26. Company in 4202404: the note's city from the generating body.
  if (prSender && prSender->FCodIBGE == 4202404)
    if (TXMLX_Node* o = Primeiro(N, "OrgaoGerador")) {
      if (n.wUFNota.empty() && !TxtFilho(o, "UF").empty()) n.wUFNota = TxtFilho(o, "Uf");
      if (Inteiro(n.wCodCidNota) == 0 && !TxtFilho(o, "CodigoMunicipio").empty())
        n.wCodCidNota = TxtFilho(o, "CodigoMunicipio");
    }
  // 27.
  if (wPessoa) {
    if (n.wUFNota.empty()) n.wUFNota = wPessoa->bdUF;
    if (Inteiro(n.wCodCidNota) == 0 && wCidTrab > 0) n.wCodCidNota = std::to_string(wCidTrab);
  }
  // 28. Callbacks with the note element.
  if (prSender && prSender->FOnComplementoNF) prSender->FOnComplementoNF(N, prNotas, n, prCanceladas, prPessoas);
  if (wAbrasf && wAbrasf->wGerarParcela && wAbrasf->FOnParcelamento)
    wAbrasf->FOnParcelamento(N, prNotas, n, prCanceladas, prPessoas);
  // 29.
  if (n.wIdentSer.empty()) {
    if (n.wNFSeSubs == "0" && !n.wVlrContabil.IsZero()) n.wIdentSer = "N";
    if (n.wNFSeSubs == "1") n.wIdentSer = "S";
  }
}


// ---- city complements and cancelled-note checks

namespace uObjNFSeImport_Abrasf_ {

// The note element a complement works from: the element given when it is an "InfNfse", else its child.
TXMLX_Node* NotaDoComplemento(TXMLX_Node* e) {
  if (!e) return nullptr;
  return SameText(e->FTagName, "InfNfse") ? e : Filho(e, "InfNfse");
}
std::string SemPrimeiroZero(const std::string& s) { return s.rfind("0", 0) == 0 ? s.substr(1) : s; }
std::string Encurta15(const std::string& s) { return Length(s) == 15 ? Copy(s, 1, 4) + Copy(s, 11, 5) : s; }
// The city code of the note for an IBGE code, through the caller's look-up (the code kept without one).
std::string CidadeDaNota(TObjNFSeImport& p, const std::string& prIBGE) {
  return fConsultaCidadeNFSe(p, mcCodigoNota, "", "", prIBGE);
}

using TComplemento = void (*)(TObjNFSEImport_Abrasf& prParser, TXMLX_Node* N, TNF_SERV& n);

void Elotech(TObjNFSEImport_Abrasf&, TXMLX_Node*, TNF_SERV& n) {
  n.wTipoRecolhimento = "A";
  n.wTipoNat = "1";
  n.wCodAtvSer = SoNumeros(n.wCodAtvSer);
}
void PontaGrossa(TObjNFSEImport_Abrasf&, TXMLX_Node*, TNF_SERV& n) {
  n.wTipoRecolhimento = "A";
  n.wTipoNat = "1";
}
void VitoriaAbrasf(TObjNFSEImport_Abrasf&, TXMLX_Node*, TNF_SERV& n) {
  if (n.wSitDocumento == "N") n.wSitDocumento = "0";
  else if (n.wSitDocumento == "C") n.wSitDocumento = "1";
  n.wCodAtvSer = StringReplace(n.wCodAtvSer, "..", ".", {rfReplaceAll});
  if (ContaDigitos(n.wCodAtvSer) == 0) n.wCodAtvSer.clear();
}
void Niteroi(TObjNFSEImport_Abrasf&, TXMLX_Node*, TNF_SERV& n) {
  const std::string c = n.wCodAtvSer;
  if (c.empty() || Length(c) >= 5 || c.find('.') != std::string::npos) return;
  n.wCodAtvSer = Length(c) == 4 ? Copy(c, 1, 2) + "." + Copy(c, 3, 2) : Copy(c, 1, 1) + "." + Copy(c, 2, 2);
}
void JoaoPessoa(TObjNFSEImport_Abrasf&, TXMLX_Node* N, TNF_SERV& n) {
  if (N) n.wDtEmissao = SoNumeros(Copy(TxtFilho(N, "DataEmissao"), 1, 10));
}
void StoAntonioPlatina(TObjNFSEImport_Abrasf& p, TXMLX_Node* N, TNF_SERV& n) {
  if (TXMLX_Node* S = Filho(N, "Servico"); S && !p.GetTagAtividadeElemento().empty())
    n.wCodAtvSer = TxtFilho(S, p.GetTagAtividadeElemento());
  n.wCodAtvSer = SemPrimeiroZero(n.wCodAtvSer);
  if (!n.wAliqISSQN.IsZero()) n.wAliqISSQN = RoundCurrency(n.wAliqISSQN / Currency(100), 4);
}
void Contagem(TObjNFSEImport_Abrasf&, TXMLX_Node* N, TNF_SERV& n) {
  n.wTipoJoinv = "N";
  n.wTipoRecolhimento = "P";
  TXMLX_Node* S = Filho(N, "Servico");
  if (S) n.wCodAtv = TxtFilho(S, "ItemListaServico");
  n.wCodAtv = SemPrimeiroZero(n.wCodAtv);
  if (TXMLX_Node* V = Filho(S, "Valores")) n.wAliqISSQN = V->GetNodeValueByName_Num("Aliquota");
}
void NotaControl(TObjNFSEImport_Abrasf&, TXMLX_Node* e, TNF_SERV& n) {
  TXMLX_Node* N = e && e->NomeQualificado() == "tc:InfNfse" ? e : nullptr;
  if (!N && e)
    for (TXMLX_Node* c : e->Children())
      if (c->NomeQualificado() == "tc:InfNfse") N = c;
  if (!N) return;
  std::string wNat, wRegime;
  for (TXMLX_Node* c : N->Children()) {
    if (c->NomeQualificado() == "tc:NaturezaOperacao") wNat = Trim(c->FValue);
    if (c->NomeQualificado() == "tc:RegimeEspecialTributacao") wRegime = Trim(c->FValue);
  }
  n.wTributacaoNF2 = wNat;
  n.wIdentSer = Inteiro(wRegime) == 0 ? "N" : "S";
}
void Tiplan(TObjNFSEImport_Abrasf& p, TXMLX_Node* N, TNF_SERV& n) {
  TXMLX_Node* S = Filho(N, "Servico");
  if (!S) return;
  n.wCodAtvSer = TxtFilho(S, p.GetTagAtividadeElemento());
  if (p.GetTipoTagAtividade() != 0) {
    n.wCodServ = TxtFilho(S, "ItemListaServico");
    if (n.wCodServ.rfind("0", 0) == 0) n.wCodServ = Copy(n.wCodServ, 2, 4);
  } else {
    n.wCodServ = n.wCodAtvSer;
  }
}
void Maringa(TObjNFSEImport_Abrasf& p, TXMLX_Node* N, TNF_SERV& n) {
  n.wRecImpPalhoca = true;
  n.wTipoNotaITJ = n.wSitucaoSped != "00" ? "C" : "N";
  if (n.wTipoNotaITJ == "C" && n.wTipoLancSP != "E") return;  // dropped by the parser once read
  TXMLX_Node* S = Filho(Filho(Filho(N, "DeclaracaoPrestacaoServico"), "InfDeclaracaoPrestacaoServico"), "Servico");
  if (!S) return;
  n.wTipoNat = TxtFilho(S, "ExigibilidadeISS");
  const std::string wIncid = TxtFilho(S, "MunicipioIncidencia");
  n.wNotaAvulsa = Inteiro(wIncid) == 4115200;
  if (p.FOnTrataCidade) n.wTributacaoNF2 = CidadeDaNota(p, wIncid);
  if (TXMLX_Node* V = Filho(S, "Valores")) {
    n.wVlrNFDeducoes = V->GetNodeValueByName_Num("ValorDeducoes");
    if (n.wVlrNFDeducoes.IsZero()) n.wCFOPMS = "0";
  }
}
void BeloHorizonte(TObjNFSEImport_Abrasf& p, TXMLX_Node* e, TNF_SERV& n) {
  TXMLX_Node* N = NotaDoComplemento(e);
  if (N) {
    n.wNFSeSubs = Encurta15(TxtFilho(N, "NfseSubstituida"));
    if (n.wTipoLancSP == "E") n.wTributacaoNF2 = TxtFilho(N, "RegimeEspecialTributacao");
    if (TXMLX_Node* S = Filho(N, "Servico")) {
      if (TXMLX_Node* V = Filho(S, "Valores"))
        n.wCFOP_StaMaria = V->GetNodeValueByName_Num("ValorDeducoes") <= Zero() ? "1" : "2";
      n.wCodAtvSer = p.GetTagAtividadeElemento().empty() ? std::string() : TxtFilho(S, p.GetTagAtividadeElemento());
      if (!n.wCodAtvSer.empty() && SameText(p.FUFEmpresa, "MG")) n.wCodAtvSer = Copy("000000000" + n.wCodAtvSer, Length(n.wCodAtvSer) + 1, 9);
      n.wCodAtv = n.wCodAtvSer;
      if (p.FOnTrataCidade) n.wMotivoCancel = CidadeDaNota(p, TxtFilho(S, "CodigoMunicipio"));
    }
    if (TXMLX_Node* o = Filho(N, "OrgaoGerador"); o && p.FOnTrataCidade)
      n.wSemComObra = CidadeDaNota(p, TxtFilho(o, "CodigoMunicipio"));
  }
  n.wModDocumento = "5";
  if (n.wTipoRecolhimento.empty()) n.wTipoRecolhimento = n.wVlrISSRet > Zero() ? "R" : "A";
  auto Cancelada = [&]() {
    n.wTributacaoNF2 = n.wInscMunicipio = n.wCFOP_StaMaria = "0";
    n.wSituacaoISS = "C";
  };
  if (n.wTipoLancSP != "E") {
    if (n.wTributacaoNF2.empty()) n.wTributacaoNF2 = "1";
    n.wInscMunicipio = "1";
  } else if (n.wSitucaoSped != "00") {
    Cancelada();
  } else {
    if (n.wTributacaoNF2.empty()) n.wTributacaoNF2 = "1";
    n.wInscMunicipio = n.wCFOP_StaMaria = "1";
    n.wSituacaoISS = "N";
  }
  TXMLX_Node* wComp = e ? e->FParentNode : nullptr;
  if (wComp && SameText(wComp->FTagName, "CompNfse"))
    if (TXMLX_Node* c = Filho(wComp, "Confirmacao")) {
      n.wDtAnulacao = SoNumeros(Copy(TxtFilho(c, "DataHora"), 1, 10));
      if (TXMLX_Node* ip = Filho(Filho(c, "Pedido"), "InfPedidoCancelamento"))
        n.wTipoAnulacao = TxtFilho(ip, "CodigoCancelamento");
      if (TXMLX_Node* s = Filho(Filho(e, "NfseSubstituicao"), "SubstituicaoNfse")) {
        n.wNFSeNova = Encurta15(TxtFilho(s, "NfseSubstituidora"));
      } else if (!Filho(e, "NfseSubstituicao")) {
        // Cancelled by its confirmation: its values go only when the company zeroes cancelled notes.
        if (n.wSitucaoSped != "02") {
          n.wSitDocumento = n.wSitTrib = "C";
          n.wSitucaoSped = "02";
          n.wSITDOCSPED = 2;
          n.wTipoNFGISS = "2";
        }
        if (p.FZerarCanc) n.pCancelaNFSe();
        Cancelada();
      }
    }
}
void BalnearioCamboriu(TObjNFSEImport_Abrasf& p, TXMLX_Node* e, TNF_SERV& n) {
  TXMLX_Node* N = NotaDoComplemento(e);
  char b[24];
  std::snprintf(b, sizeof b, "%02lld", Inteiro(TxtPrimeiro(N, "RegimeEspecialTributacao")));
  n.wTipoItem = b;
  n.wCodAtv = n.wCodAtvSer;
  n.wTipoNat = TxtPrimeiro(N, "ExigibilidadeISS");
  BeloHorizonte(p, e, n);
}

struct TComplementoNomeado {
  const char* Nome;
  TComplemento Rotina;
  bool DoElemento;  // works from the element given (otherwise from its note element)
};
const TComplementoNomeado cComplementos[] = {
    {"Maringa", Maringa, false},         {"VitoriaAbrasf", VitoriaAbrasf, false},
    {"PontaGrossa", PontaGrossa, false}, {"StoAntonioPlatina", StoAntonioPlatina, false},
    {"Contagem", Contagem, false},       {"Niteroi", Niteroi, false},
    {"NotaControl", NotaControl, true},  {"BeloHorizonte", BeloHorizonte, true},
    {"Tiplan", Tiplan, false},           {"JoaoPessoa", JoaoPessoa, false},
    {"BalnearioCamboriu", BalnearioCamboriu, true}, {"Elotech", Elotech, false}};

// Porto Velho and Sooretama: "SituacaoNota" (when given and not prSoStatus) or "Status" trimmed to 2.
bool SituacaoCancelada(TXMLX_Node* prNode, int prIndice, bool prSoStatus) {
  if (!prNode) return false;
  TXMLX_Node* e = prNode;
  if (prIndice >= 0) {
    e = prNode->GetChildById(prIndice);
    if (!e) return false;
  }
  if (TXMLX_Node* i = Filho(e, "InfNfse")) e = i;
  if (!prSoStatus && !TxtFilho(e, "SituacaoNota").empty()) return TxtPrimeiro(e, "SituacaoNota") == "2";
  return TxtPrimeiro(e, "Status") == "2";
}

}  // namespace uObjNFSeImport_Abrasf_

decltype(TObjNFSeImport::FOnComplementoNF) fComplementoAbrasf(TObjNFSEImport_Abrasf& prParser,
                                                              std::string_view prNome) {
  using namespace uObjNFSeImport_Abrasf_;
  if (prNome.rfind("pComplementa", 0) == 0) prNome.remove_prefix(12);
  for (const TComplementoNomeado& c : cComplementos) {
    if (!SameText(prNome, c.Nome)) continue;
    TObjNFSEImport_Abrasf* p = &prParser;
    const TComplemento r = c.Rotina;
    const bool wDoElemento = c.DoElemento;
    const bool wMaringa = r == Maringa;
    return [p, r, wDoElemento, wMaringa](TXMLX_Node* prNode, TListaNotasNFSe& prNotas, TNF_SERV& prNota,
                                         TListaNotasNFSe&, TListaPessoasNFSe&) {
      TXMLX_Node* N = wDoElemento ? prNode : NotaDoComplemento(prNode);
      if (!N && !wDoElemento) {
        // Nothing read from the file without a note element; the rules on the note still apply.
        if (r == Niteroi || r == VitoriaAbrasf || r == Elotech || r == PontaGrossa) r(*p, nullptr, prNota);
        return;
      }
      r(*p, N, prNota);
      if (wMaringa && prNota.wTipoNotaITJ == "C" && prNota.wTipoLancSP != "E") p->MarcaDescarte(prNotas, prNota);
    };
  }
  return {};
}

TObjNFSEImport_Abrasf::TVerificaCancelamentoXMLX fVerificaCancelamentoAbrasf(TObjNFSEImport_Abrasf& prParser,
                                                                             std::string_view prNome) {
  using namespace uObjNFSeImport_Abrasf_;
  if (prNome.rfind("fVerificaNotaCancelada", 0) == 0) prNome.remove_prefix(22);
  TObjNFSEImport_Abrasf* p = &prParser;
  if (SameText(prNome, "IpatingaMG"))
    return [p](TXMLX_Node* prNode, int prIndice) {
      if (prIndice < 1 || !prNode) return false;
      p->wListaNodesCancelamento = prNode->GetListNodes("NfseCancelamento");
      TXMLX_Node* h = prNode->GetChildById(prIndice);
      TXMLX_Node* i = Primeiro(h, "InfNfse");
      TXMLX_Node* wId = i ? i->AttributeByName("Id") : nullptr;
      if (!wId) return false;
      for (TXMLX_Node* c : p->wListaNodesCancelamento)
        if (TxtPrimeiro(c, "Numero") == Trim(wId->FValue)) return true;
      return false;
    };
  if (SameText(prNome, "PortoVelhoRO"))
    return [](TXMLX_Node* prNode, int prIndice) { return SituacaoCancelada(prNode, prIndice, false); };
  if (SameText(prNome, "SooretamaES"))
    return [](TXMLX_Node* prNode, int prIndice) { return SituacaoCancelada(prNode, prIndice, true); };
  return {};
}

// ---- the parser

bool TObjNFSEImport_Abrasf::fReconheceArquivo(std::string_view t) {
  using namespace uObjNFSeImport_Abrasf_;
  auto Tem = [&](std::string_view s) { return t.find(s) != std::string_view::npos; };
  if (Tem("www.sped.fazenda.gov.br/nfse")) return false;
  if (Tem("www.abrasf.org.br") || Tem("www.issnetonline.com.br/webserviceabrasf") || Tem("bsit-br.com.br/iss-integration"))
    return true;
  // The notes' element without a namespace prefix or with the Abrasf schema's ("tc:").
  return (Tem("<nfse") || Tem("<ii:nfse") || Tem("<ns2:nfse") || Tem("<tc:nfse")) &&
         (Tem("infnfse") || Tem("<numerodocumento>")) &&
         !Tem("<tcnfcompnfse") && !Tem("janelaunica");
}

std::vector<std::string> TObjNFSEImport_Abrasf::fListaCodIBGE_ISSLegal() {
  using namespace uObjNFSeImport_Abrasf_;
  return {"2927408", "3106200", "3526902", "4106902", "4206652"};
}

void TObjNFSEImport_Abrasf::VerificarNoPrincipal(TXMLX_Node* prRaiz) {
  using namespace uObjNFSeImport_Abrasf_;
  TObjNFSeImportXMLX::VerificarNoPrincipal(prRaiz);
  FPaiVisto = nullptr;  // a new document
  if (prRaiz && LowerCase(prRaiz->FTagName) == "listageralkvt") FNodeXMLPai = prRaiz->FTagName;
}

void TObjNFSEImport_Abrasf::pAdicionaNotaXML(TXMLX_Node* prNode, TListaNotasNFSe& prNotas,
                                             TListaNotasNFSe& prCanceladas, TListaPessoasNFSe& prPessoas) {
  using namespace uObjNFSeImport_Abrasf_;
  if (!prNode) return;
  // Several RPS in one element: each is an element of its own.
  if (!SameText(FNodeXMLPai, "ListaGeralKVT") && !SameText(FNodeXMLPai, "RPS")) {
    const auto wRps = prNode->GetListNodes("RPS", !FListaNodeCaseSensitive);
    if (wRps.size() > 1) {
      for (TXMLX_Node* r : wRps) pAdicionaNotaXML(r, prNotas, prCanceladas, prPessoas);
      return;
    }
  }
  int wChave = 0;
  bool wCanc = false;
  for (TXMLX_Node* c : prNode->Children()) {
    if (TxtPrimeiro(c, "Status") == "3" && !TxtPrimeiro(c, "DescricaoCancelamento").empty()) {
      wCanc = true;
      break;
    }
    const std::string u = UpperCase(c->FTagName);
    if ((u.find("CANCEL") != std::string::npos || (u.find("SUBSTITU") != std::string::npos && !FNaoCancSubstituicao)) &&
        c->ChildCount() > 0) {
      wCanc = true;
      break;
    }
  }
  // Whether the parent holds a cancellation, looked up once per parent: the notes of a batch
  // share theirs (one look through its thousands of children each would make the file quadratic).
  if (prNode->FParentNode != FPaiVisto) {
    FPaiVisto = prNode->FParentNode;
    FPaiVistoCancela = FPaiVisto && Filho(FPaiVisto, "NfseCancelamento");
  }
  if (FPaiVistoCancela) {
    TXMLX_Node* wAvo = prNode->FParentNode->FParentNode;
    TXMLX_Node* c = Primeiro(wAvo, "NfseCancelamento");
    wCanc = c && Inteiro(TxtPrimeiro(c, "NUMERO")) > 0;
  }
  // One note read on its own: a date that does not convert refuses that note only.
  auto Le = [&](TXMLX_Node* e, bool prCanc) {
    FDescartar = nullptr;
    try {
      pAdicionaNotaAbrasf_XMLX(this, e, wChave, prNotas, prPessoas, prCanceladas, prCanc, 0, FValoresNotaCancelada,
                               FCNPJEmpresa, &FListaIncons, FDocumentoAuxiliar);
    } catch (const ECampoNFSeAbrasf& x) {
      AddRecusa(x, "nota " + x.FNumero);
    }
    // Only the record made for this note leaves the list.
    if (FDescartar)
      for (int i = 0; i < prNotas.Count(); ++i)
        if (&prNotas.Item(i) == FDescartar) {
          prNotas.Remove(prNotas.Chave(i));
          break;
        }
    FDescartar = nullptr;
  };
  bool wTemNota = false;
  int wIndice = -1;
  for (TXMLX_Node* h : prNode->Children()) {
    ++wIndice;
    const std::string u = UpperCase(h->FTagName);
    if (u != "NFSE" && u != "GERARNFSERESPOSTA") continue;
    wTemNota = true;
    const auto wInf = h->GetListNodes("INFNFSE", true);
    if (wInf.size() > 1) {
      for (TXMLX_Node* i : wInf) {
        if (FOnProgress) FOnProgress(FCaminho, 0, prNotas.Count() + 1);
        Le(i, wCanc);
      }
    } else {
      bool c = wCanc;
      if (FOnVerificaNotaCanc) c = FOnVerificaNotaCanc(prNode, wIndice);
      if (FOnProgress) FOnProgress(FCaminho, 0, prNotas.Count() + 1);
      Le(h, c);
    }
  }
  if (!wTemNota) {
    if (FOnVerificaNotaCanc) wCanc = FOnVerificaNotaCanc(prNode, -1);
    if (FOnProgress) FOnProgress(FCaminho, 0, prNotas.Count() + 1);
    Le(prNode, wCanc);
  }
}

}  // namespace escrita
