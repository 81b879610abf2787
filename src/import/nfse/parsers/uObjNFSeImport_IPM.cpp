#include "import/nfse/parsers/uObjNFSeImport_IPM.h"
#include "platform/kvt/Numeric_KVT.h"
#include "import/nfse/uMensagensNFSe.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <utility>
#include <vector>

#include "import/nfse/parsers/uObjNFSeImport_Valores.h"
#include "import/nfse/uLeiautesTextoNFSe.h"
#include "platform/enlace/Funcoes_Unificado.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/XMLDocumento_KVT.h"
#include "platform/kvt/XMLX.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/ValorArquivo.h"

namespace escrita {

namespace uObjNFSeImport_IPM_ {

// The lines of a text (CR LF, LF or CR).
std::vector<std::string> LinhasIPM(const std::string& prTexto) {
  std::vector<std::string> w;
  size_t i = 0;
  while (i < prTexto.size()) {
    const size_t f = prTexto.find_first_of("\r\n", i);
    if (f == std::string::npos) {
      w.push_back(prTexto.substr(i));
      break;
    }
    w.push_back(prTexto.substr(i, f - i));
    i = f + ((prTexto[f] == '\r' && f + 1 < prTexto.size() && prTexto[f + 1] == '\n') ? 2 : 1);
  }
  return w;
}

bool ExtensaoTXT(const std::string& prEntrada) { return UpperCase(prEntrada).find(".TXT") != std::string::npos; }

// A record of a length its layout does not have, whose characters are the bytes of UTF-8 text read
// one byte per character: that text, when it has one of the expected lengths.
std::string ReparaTamanho(const std::string& prLinha, std::initializer_list<int> prTamanhos) {
  const int n = Length(prLinha);
  if (std::find(prTamanhos.begin(), prTamanhos.end(), n) != prTamanhos.end()) return prLinha;
  const std::string wBytes = Utf8ToWin1252(prLinha);
  if (wBytes == prLinha || !IsValidUtf8(wBytes)) return prLinha;
  const int m = Utf8Length(wBytes);
  return std::find(prTamanhos.begin(), prTamanhos.end(), m) != prTamanhos.end() ? wBytes : prLinha;
}

bool DocumentoVazio(const std::string& prDoc) {
  const std::string w = Trim(prDoc);
  return w.empty() || w == "00000000000000" || w == "00000000000";
}

// A document of a TXT record: as it stands for a legal entity ("J", "0"), else its last 11
// characters (a CPF in a 14-character field).
std::string DocumentoTXT(const std::string& prTipo, const std::string& prDoc) {
  const std::string t = UpperCase(Trim(prTipo));
  const std::string d = Trim(prDoc);
  return t == "J" || t == "0" ? d : RightStr(d, 11);
}

std::string Formatado(const std::string& prDoc) { return "'" + fRetornaCNPJCPFFormatado(SoNumeros(prDoc)) + "'"; }

// The company's document compared with a record's: by its last 11 characters for a CPF company,
// whole for a CNPJ one; any other length of the company's document passes.
bool EhDaEmpresa(const std::string& prDoc, const std::string& prEmpresa) {
  const std::string d = Trim(prDoc);
  if (prEmpresa.size() == 11) return RightStr(d, 11) == prEmpresa;
  if (prEmpresa.size() == 14) return d == prEmpresa;
  return true;
}

bool LetraPessoa(const std::string& prLinha, int prPos) {
  const std::string c = UpperCase(Copy(prLinha, prPos, 1));
  return c == "F" || c == "J";
}

// Blank, or digits only once blanks (and, for a phone, its picture signs) are out.
bool VazioOuDigitos(const std::string& prTexto, bool prTelefone) {
  std::string w = Trim(prTexto);
  if (w.empty()) return true;
  if (prTelefone) w = TiraTodosSinais(w);
  return w.empty() || ApenasDigitos(w);
}

// An amount of an XML element as the system writes it: a decimal comma with the thousands point
// ("10.228,96"), or a decimal point alone; blank or missing 0; anything else, or a negative amount,
// refuses the note naming the element.
Currency ValorXML(const TXMLX_Node* prNode, const char* prNome) {
  return LeValorCampo(prNome, fStringXML(prNode, prNome), cNumeroQualquerMilhar);
}
// A rate of an XML element, a percentage ("5,00").
Currency AliquotaXML(const TXMLX_Node* prNode, const char* prNome) {
  return LeAliquotaCampo(prNome, fStringXML(prNode, prNome), cNumeroQualquerMilhar, faPercentual);
}

bool TemElemento(const TXMLX_Node* prNode, const char* prNome) { return fCataNode(prNode, prNome) != nullptr; }

// The situation code of an XML note: the provider's, else the note's.
std::string SituacaoXML(const TXMLX_Node* prNF, const TXMLX_Node* prPrestador) {
  const std::string w = fStringXML(prPrestador, "situacao_codigo_nfse");
  return w.empty() ? fStringXML(prNF, "situacao_codigo_nfse") : w;
}

// An XML note cancelled: situation code 2 or 3, or situation "C".
bool CanceladaXML(const TXMLX_Node* prNF, const TXMLX_Node* prPrestador) {
  const std::string s = SituacaoXML(prNF, prPrestador);
  return s == "2" || s == "3" || UpperCase(Trim(fStringXML(prNF, "situacao"))) == "C";
}

// A record of a cancelled note: cancelled for the books and the municipal return; its values
// zeroed when the layout zeroes cancelled notes.
void MarcaCancelada(TNF_SERV& n, bool prZerar) {
  n.wSitucaoSped = "02";
  n.wSITDOCSPED = 2;
  n.wTipoNFGISS = "2";
  n.wSitDocumento = "C";
  n.wSitTrib = "C";
  if (prZerar) n.pCancelaNFSe();
}

// The key of the n-th record of an extraction: filled with zeros, so that the order of the keys is
// the order the records were read in (a note's installments after it, records 20 and 30 after
// their record 10) and a key is found without going through the list.
std::string ChaveIPM(int prContador) { return PadLeft(std::to_string(prContador), 10, '0'); }

}  // namespace uObjNFSeImport_IPM_

using namespace uObjNFSeImport_IPM_;

TObjNFSEImport_IPM::TObjNFSEImport_IPM(TComponent* prOwner) : TObjNFSeImport(prOwner) { SetTagData("1"); }

void TObjNFSEImport_IPM::SetTagData(const std::string& prValor) {
  FTagData = StrToIntDef(Trim(prValor), 0) == 0 ? "FatoGerador" : "DataNFSe";
}

Currency TObjNFSEImport_IPM::fValor(const std::string& prCampo, const std::string& prTexto) {
  TFormaNumero f = cNumeroQualquerMilhar;
  f.VazioZero = false;
  return LeValorCampo(prCampo, prTexto, f);
}

bool TObjNFSEImport_IPM::fReconheceArquivo(std::string_view t) {
  bool wXML = true;
  for (const char* p : {"<numero_nfse", "<nf>", "<ddd_fone_residencial", "<aliquota_item_lista_servico"})
    wXML = wXML && t.find(p) != std::string_view::npos;
  if (wXML) return true;
  const size_t f = t.find_first_of("\r\n");
  const std::string l(t.substr(0, f == std::string_view::npos ? t.size() : f));
  if (l.empty()) return false;
  if (Copy(l, 1, 3) == "10;" && (Copy(l, 8, 1) == ";" || Copy(l, 5, 1) == ";") &&
      (Copy(l, 27, 1) == "/" || Copy(l, 85, 1) == "/"))
    return true;
  // The fields padded to other widths: the record 10 of a note, the taker's kind (J, F) and
  // document, the series, the number, the verification code and the issue date (DD/MM/AAAA).
  if (Copy(l, 1, 3) != "10;") return false;
  const std::vector<std::string> c = leiaute_texto::Campos(l, ';');
  if (c.size() < 8) return false;
  const std::string wTipo = Trim(c[1]), wDoc = Trim(c[2]), wData = Trim(c[6]);
  const size_t n = SoNumeros(wDoc).size();
  return (wTipo == "j" || wTipo == "f") && (n == 11 || n == 14) && SoNumeros(wDoc).size() == wDoc.size() &&
         wData.size() == 10 && wData[2] == '/' && wData[5] == '/' && SoNumeros(wData).size() == 8;
}

void TObjNFSEImport_IPM::ExtrairDados(TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas,
                                      TListaNotasNFSe& prCanceladas) {
  TObjNFSeImport::ExtrairDados(prNotas, prPessoas, prCanceladas);
  wChaveTXT = 0;
  FItensXML.clear();
  prNotas.SetOrdenada(true);
  std::vector<std::string> wXML, wTXT;
  for (const std::string& e : EntradasLeitura()) (ExtensaoTXT(e) ? wTXT : wXML).push_back(e);
  for (const std::string& wEntrada : wXML) {
    SetArquivoAtual(FTrazConteudoArquivo ? std::string("PULVOKVT") : wEntrada);
    try {
      // Decoded once (a declared encoding, else UTF-8 when valid, else Windows-1252), then read.
      const std::string wTexto = TextoEntrada(wEntrada);
      TXMLX_Doc wDoc;
      wDoc.LoadFromText(wTexto);
      const std::vector<TXMLX_Node*> wNotas = wDoc.GetListNodes("nfse", true);
      FQtdNFSeArq = static_cast<int>(wNotas.size()) - 1;
      FDaEmpresaNoArquivo = false;
      FPrestadorOutro.clear();
      FTomadorOutro.clear();
      for (size_t i = 0; i < wNotas.size(); ++i) {
        FNotaAtual = fStringXML(fCataNode(wNotas[i], "nf"), "numero_nfse");
        try {
          pAdicionaNotas_XML(wNotas[i], prNotas, prPessoas);
        } catch (const ECampoNFSe& e) {
          AddRecusa(e, "nota " + (FNotaAtual.empty() ? std::to_string(i + 1) : FNotaAtual));
        }
        if (FOnProgress) FOnProgress(wEntrada, 0, static_cast<int>(i) + 1);
      }
      AvisaArquivoOutraEmpresa();
    } catch (const std::exception& e) {
      AddErroArquivo(e.what(), wEntrada);
    }
  }
  const int wPrimeiraTXT = wChaveTXT + 1;
  for (const std::string& wEntrada : wTXT) {
    SetArquivoAtual(FTrazConteudoArquivo ? std::string("PULVOKVT") : wEntrada);
    try {
      pAdicionaNotas_TXT(wEntrada, prNotas, prPessoas);
    } catch (const std::exception& e) {
      AddErroArquivo(e.what(), wEntrada);
    }
  }
  JuntaCanceladasTXT(prNotas, wPrimeiraTXT);
}

void TObjNFSEImport_IPM::JuntaCanceladasTXT(TListaNotasNFSe& prNotas, int prPrimeira) {
  // A text note and its cancelled copy (its record 10 again with situation "C", in the same file
  // or another of the run, before or after it) are one note, cancelled: the copy carries no values,
  // so the note keeps those read in force, as a note of the other roads cancelled in the same run.
  auto Identificador = [](const TNF_SERV& n) {
    return AnsiUpperCase(Trim(n.wNrDocInicial) + "|" + Trim(n.wFornecedor) + "|" + Trim(n.wIdCliente));
  };
  std::map<std::string, int> wEmVigor;
  std::vector<std::pair<std::string, int>> wCanceladas;
  for (int c = prPrimeira; c <= wChaveTXT; ++c) {
    const TNF_SERV* n = prNotas.Busca(ChaveIPM(c));
    if (!n) continue;
    if (UpperCase(Trim(n->wSitTrib)) == "C")
      wCanceladas.emplace_back(Identificador(*n), c);
    else
      wEmVigor.emplace(Identificador(*n), c);
  }
  for (const auto& [wId, c] : wCanceladas) {
    const auto v = wEmVigor.find(wId);
    if (v == wEmVigor.end()) continue;
    if (TNF_SERV* n = prNotas.Busca(ChaveIPM(v->second))) MarcaCancelada(*n, FZerarCanc);
    prNotas.Remove(ChaveIPM(c));
  }
}

// ---- XML notes

void TObjNFSEImport_IPM::pAdicionaNotas_XML(TXMLX_Node* prNFSe, TListaNotasNFSe& prNotas, TListaPessoasNFSe& prPessoas) {
  const TXMLX_Node* NF = fCataNode(prNFSe, "nf");
  const TXMLX_Node* P = fCataNode(prNFSe, "prestador");
  const TXMLX_Node* T = fCataNode(prNFSe, "tomador");
  const TXMLX_Node* wPrimeiro = fCataNode(prNFSe, "item");
  std::vector<TXMLX_Node*> wItens, wParcelas;
  if (const TXMLX_Node* I = fCataNode(prNFSe, "itens"))
    for (TXMLX_Node* c : I->Children())
      if (SameText(c->NomeQualificado(), "lista")) wItens.push_back(c);
  if (const TXMLX_Node* A = fCataNode(prNFSe, "parcelas"))
    for (TXMLX_Node* c : A->Children())
      if (SameText(c->NomeQualificado(), "parcela")) wParcelas.push_back(c);

  const std::string wNumero = fStringXML(NF, "numero_nfse");
  const std::string wSerieNota = Trim(fStringXML(NF, "serie_nfse"));
  const std::string wIdentificador =
      AnsiUpperCase(wNumero + "|" + fStringXML(NF, "serie_nfse") + "|" + fStringXML(P, "cpfcnpj"));
  const bool wCancelada = CanceladaXML(NF, P);
  if (fVerificaNotasDuplicadas(wIdentificador)) {
    // The note again in a later file of the run, now cancelled: the records read for it are
    // cancelled (their installments are then not written), as the note read cancelled would be.
    if (const auto r = FItensXML.find(wIdentificador); wCancelada && r != FItensXML.end())
      for (int c = r->second.first; c <= r->second.second; ++c)
        if (TNF_SERV* n = prNotas.Busca(ChaveIPM(c))) MarcaCancelada(*n, FZerarCanc);
    return;
  }

  // Company check: a CPF provider is also tried as a 14-digit document.
  const std::string wTomador = TiraTodosSinais(fStringXML(T, "cpfcnpj"));
  std::string wPrestador = TiraTodosSinais(fStringXML(P, "cpfcnpj"));
  if (wPrestador.size() != 11) wPrestador = PadLeft(wPrestador, 14, '0');
  TTipoNota wTipo = tnNaoPertence;
  if (!fIsCNPJCPFArquivoValido(wPrestador, wTomador, wTipo, true) &&
      (wPrestador.size() != 11 || !fIsCNPJCPFArquivoValido(PadLeft(wPrestador, 14, '0'), wTomador, wTipo, true))) {
    if (FPrestadorOutro.empty() && FTomadorOutro.empty()) {
      FPrestadorOutro = wPrestador;
      FTomadorOutro = wTomador;
    }
    return;
  }
  if (wPrestador.size() == 11 && !PrestadorEhEmpresa(wPrestador) && PrestadorEhEmpresa(PadLeft(wPrestador, 14, '0')))
    wPrestador = PadLeft(wPrestador, 14, '0');
  FDaEmpresaNoArquivo = true;
  const bool wPrestada = PrestadorEhEmpresa(wPrestador);
  const std::string wChavePessoa = wPrestada ? wTomador : TiraTodosSinais(fStringXML(P, "cpfcnpj"));

  // Values of the note read once: a note with a value that does not convert is refused whole.
  const Currency wTotal = ValorXML(NF, "valor_total"), wDescontoNota = ValorXML(NF, "valor_desconto");
  const Currency wIR = ValorXML(NF, "valor_ir"), wINSS = ValorXML(NF, "valor_inss"),
                 wCSLL = ValorXML(NF, "valor_contribuicao_social"), wPIS = ValorXML(NF, "valor_pis"),
                 wCOFINS = ValorXML(NF, "valor_cofins");
  const Currency wAliqPrimeiro = AliquotaXML(wPrimeiro, "aliquota_item_lista_servico");
  struct TValoresItem {
    Currency Aliq, Tributavel, Deducao, Incondicional, ISSRet;
  };
  std::vector<TValoresItem> wValores;
  for (const TXMLX_Node* I : wItens)
    wValores.push_back({AliquotaXML(I, "aliquota_item_lista_servico"), ValorXML(I, "valor_tributavel"),
                        ValorXML(I, "valor_deducao"), ValorXML(I, "valor_desconto_incondicional"),
                        ValorXML(I, "valor_issrf")});
  std::vector<Currency> wValoresParcela;
  for (const TXMLX_Node* A : wParcelas) wValoresParcela.push_back(ValorXML(A, "valor"));
  // The note's date (or, asked so, the taxable event's), day first.
  std::string wCampoData = "data_nfse";
  if (FTagData == "FatoGerador") {
    if (!fStringXML(NF, "data_fato_gerador").empty())
      wCampoData = "data_fato_gerador";
    else if (!fStringXML(NF, "data_fato").empty())
      wCampoData = "data_fato";
  }
  const std::string wEmissao = LeDataCampo(wCampoData, fStringXML(NF, wCampoData), fdDiaMesAno);

  if (!wItens.empty()) FItensXML[wIdentificador] = {wChaveTXT + 1, wChaveTXT + static_cast<int>(wItens.size())};
  for (size_t k = 0; k < wItens.size(); ++k) {
    const TXMLX_Node* I = wItens[k];
    const TValoresItem& v = wValores[k];
    ++wChaveTXT;
    TNF_SERV& n = prNotas.Obtem(ChaveIPM(wChaveTXT));
    n = TNF_SERV();

    std::string wDirecao;
    TCLIENTES_FORNECEDORES& p = prPessoas.Obtem(wChavePessoa);
    const TCLIENTES_FORNECEDORES wAnterior = p;  // what an earlier note or file of the run gave
    p.bdPARTICIPANTE = p.bdCNPJCPF = wChavePessoa;
    p.bdTIPOPESSOA = wChavePessoa.size() == 14 ? 0 : 1;
    if (wPrestada) {
      // A note the company issued to itself: taken as well.
      const bool wPropria = PrestadorEhEmpresa(wChavePessoa);
      wDirecao = wPropria ? "R" : "E";
      p.bdEHCLIENTE = !wPropria;
      p.bdEHFORNECEDOR = wPropria;
      p.bdNOME = fStringXML(T, "nome_razao_social");
      const std::string wFantasia = fStringXML(T, "sobrenome_nome_fantasia");
      p.bdAPELIDO = Copy(Trim(wFantasia).empty() || Trim(wFantasia) == "0" ? p.bdNOME : wFantasia, 1, 20);
      p.bdIE = Length(PadLeft(wChavePessoa, 11, '0')) == 11 ? "ISENTO" : fStringXML(T, "ie");
      p.bdENDERECO = fStringXML(T, "logradouro");
      p.bdEMAIL = fStringXML(T, "email");
      p.bdCOMPLEMENTO = fStringXML(T, "complemento");
      p.bdBAIRRO = fStringXML(T, "bairro");
      p.bdCEP = fStringXML(T, "cep");
      p.bdFONE = fStringXML(T, "ddd_fone_comercial") + fStringXML(T, "fone_comercial");
      p.bdFAX = fStringXML(T, "ddd_fax") + fStringXML(T, "fone_fax");
      const std::string wCidade = fStringXML(T, "cidade");
      if (ApenasDigitos(wCidade))
        p.bdCODCID = wCidade;
      else
        p.bdNOMCID = wCidade;
      if (FOnBuscaCidadeCli) {
        std::string wIgnorado;
        FOnBuscaCidadeCli(p.bdCNPJCPF, wIgnorado);
      }
    } else {
      // A taken note: the company is the taker, the provider its supplier.
      wDirecao = "IPM_R";
      p.bdEHFORNECEDOR = true;
    }
    p.CompletaCom(wAnterior);
    n.wTipoLancSP = n.wTipoLancISSQN = wDirecao;
    n.wIdCliente = wPrestada ? wChavePessoa : wTomador;
    n.wFornecedor = wPrestada ? wPrestador : wChavePessoa;

    n.wNrDocInicial = n.wNrDocFinal = wNumero;
    n.wChaveNFSe = fStringXML(NF, "cod_verificador_autenticidade");
    n.wDtEmissao = wEmissao;
    n.wSitTrib = fStringXML(NF, "situacao");
    // The note's own series (serie_nfse); the run's default only when the file gives none.
    n.wSerie = !wSerieNota.empty() ? wSerieNota : FSerie;
    n.wAliqISSQN = v.Aliq == Currency() ? wAliqPrimeiro : v.Aliq;
    // The note's own withholdings go with its first item.
    if (k == 0) {
      n.wValorIRRF = wIR;
      n.wVlrINSS = wINSS;
      n.wVlrCSLLRet = wCSLL;
      n.wVlrPISRet = wPIS;
      n.wVlrCofinsRet = wCOFINS;
    }
    n.wObservacao = fStringXML(NF, "observacao");
    std::string wLocal = fStringXML(I, "codigo_local_prestacao_servico");
    if (wLocal.empty()) wLocal = fStringXML(wPrimeiro, "codigo_local_prestacao_servico");
    n.wCodCidNota = wLocal;
    if (FOnTrataCidade) {
      std::string wRetorno = "0";
      n.wCodCidNota = FOnTrataCidade("", "", wLocal, wRetorno);
    }
    std::string wCodigo = fStringXML(I, "codigo_item_lista_servico");
    if (wCodigo.empty()) wCodigo = fStringXML(wPrimeiro, "codigo_item_lista_servico");
    if (!wCodigo.empty()) n.wCodServ = n.wCodAtv = wCodigo;
    n.wCodAtvSer = fTrataCodAtv(wCodigo, tmX_XX, !CodSerIgualArq || wCodigo.find('.') != std::string::npos);
    n.wSitDocumento = SituacaoXML(NF, P);
    n.wESpecie = FEspecie;
    n.wCondicao = FCondPag.empty() ? "V" : FCondPag.substr(0, 1);
    if (!wParcelas.empty()) n.wCondicao = "P";
    n.wProduto = FProduto;
    n.wInscMunicipio.clear();
    n.wVlrISSRet = v.ISSRet;
    if (LayoutISS == 1) n.wTipoJoinv = "N - NF";
    n.wTipoRecolhimento = wLocal != n.wCodCidNota ? "F - FORA DO MUNICÍPIO-SUBSTITUÍDO" : "P - PRÓPRIO";

    const bool wTemDeducao = TemElemento(I, "valor_deducao");
    if (wItens.size() > 1 && TemElemento(I, "valor_tributavel")) {
      n.wVlrContabil = v.Tributavel;
      n.wBaseISSQN = wTemDeducao ? v.Tributavel - v.Deducao : v.Tributavel;
    } else {
      n.wVlrContabil = wTotal;
      n.wBaseISSQN = wTemDeducao ? wTotal - v.Deducao : wTotal;
    }
    if (v.Deducao == Currency() && wItens.size() < 2 && wDescontoNota != Currency())
      n.wVlrDescontoTotal = wDescontoNota;
    else if (v.Incondicional != Currency())
      n.wVlrDescontoTotal = v.Incondicional;
    else if (wTotal != Currency())
      n.wVlrDescontoTotal = ArredondaKVT(n.wVlrContabil * wDescontoNota / wTotal, 2);
    n.wVlrDesconto = n.wVlrDescontoTotal;
    if (FDescontoVlrContabil) n.wVlrContabil -= n.wVlrDescontoTotal;
    if (n.wVlrDesconto > Currency() && n.wBaseISSQN > Currency()) n.wBaseISSQN -= n.wVlrDescontoTotal;
    n.wValorISSQN = TNumeric_KVT::GetArredondaPercentual(n.wBaseISSQN, n.wAliqISSQN, 2);

    if (wCancelada) {
      MarcaCancelada(n, FZerarCanc);
    } else {
      n.wSitucaoSped = "00";
      n.wSITDOCSPED = 0;
      n.wSitDocumento = "N";
      n.wTipoNFGISS = "1";
    }
    if (n.wVlrContabil > Currency() && n.wVlrContabil != n.wBaseISSQN) {
      const Currency wDif = n.wVlrContabil - n.wBaseISSQN;
      (FLancarIsentas ? n.wVlrIsentas : n.wVlrOutras) = wDif;
      n.wReducISSQN = wDif * Currency(100) / n.wVlrContabil;
    }
    n.wCFOP = wDirecao == "E" ? "5.124-999" : "1.126-999";
  }

  for (size_t k = 0; k < wParcelas.size(); ++k) {
    ++wChaveTXT;
    TNF_SERV& a = prNotas.Obtem(ChaveIPM(wChaveTXT));
    a = TNF_SERV();
    a.wNrDocInicial = wNumero;
    a.wNumeroParcela = fStringXML(wParcelas[k], "numero");
    a.wValorParcela = wValoresParcela[k];
    const std::string wVencimento = fStringXML(wParcelas[k], "data_vencimento");
    if (!wVencimento.empty()) a.wDataVencParc = wVencimento;
  }
}

// ---- TXT records

void TObjNFSEImport_IPM::pAdicionaNotas_TXT(const std::string& prEntrada, TListaNotasNFSe& prNotas,
                                            TListaPessoasNFSe& prPessoas) {
  wEhNotaCancelada = false;
  bool wValido = false;
  FDaEmpresaNoArquivo = false;
  FPrestadorOutro.clear();
  FTomadorOutro.clear();
  const std::vector<std::string> wLinhas = LinhasIPM(TextoEntrada(prEntrada));
  FQtdNFSeArq = static_cast<int>(wLinhas.size()) - 1;
  // A note and its records 20 and 30 enter the list together, once all of them read whole.
  DescartaNotaDoRegistro();
  for (size_t i = 0; i < wLinhas.size(); ++i) {
    const std::string& l = wLinhas[i];
    if (l.empty()) continue;
    const int wTipo = StrToIntDef(Copy(l, 1, 2), 0);
    FNotaAtual.clear();
    try {
      if (wTipo == 10) GuardaNotaDoRegistro(prNotas);
      if (wTipo == 10)
        pTrataRegistro10(l, prNotas, wValido, static_cast<int>(i));
      else if (wTipo == 20 && wValido)
        pTrataRegistro20(l, prNotas);
      else if (wTipo == 30 && wValido)
        pTrataRegistro30(l, prNotas, prPessoas);
    } catch (const ECampoNFSe& e) {
      DescartaNotaDoRegistro();
      wValido = false;  // the records 20 and 30 that follow belong to no note
      AddRecusa(e, "linha " + std::to_string(i + 1) + (FNotaAtual.empty() ? "" : " (nota " + FNotaAtual + ")"));
    }
    if (FOnProgress) FOnProgress(prEntrada, 0, static_cast<int>(i) + 1);
  }
  GuardaNotaDoRegistro(prNotas);
  AvisaArquivoOutraEmpresa();
}

void TObjNFSEImport_IPM::AvisaArquivoOutraEmpresa() {
  if (FDaEmpresaNoArquivo || (FPrestadorOutro.empty() && FTomadorOutro.empty())) return;
  TTipoNota wTipo = tnNaoPertence;
  fIsCNPJCPFArquivoValido(FPrestadorOutro, FTomadorOutro, wTipo);
}

void TObjNFSEImport_IPM::pTrataRegistro10(std::string L, TListaNotasNFSe& /*prNotas*/, bool& prValido, int prIndice) {
  prValido = false;
  const std::string wPos4 = Copy(L, 4, 1);
  const bool wCurto = wPos4 == "1" || wPos4 == "2";
  if (!wCurto) L = ReparaTamanho(L, {764, 788});
  auto C = [&L](int prPos, int prTam) { return Copy(L, prPos, prTam); };
  // Columns of the long layouts: 788 (or shorter, its last fields moved up) and 764.
  const bool w788 = !wCurto && (Length(L) == 788 || (LetraPessoa(L, 4) && LetraPessoa(L, 103)));
  const bool wCurto788 = w788 && Length(L) < 788;
  auto Longo = [&](int pos788, int pos764, int tam) { return w788 ? C(pos788, tam) : C(pos764, tam); };

  std::string wTipoP, P, wTipoT, T, wNumero, wCodigo, wData, wValor, wSituacao, wObs, wIR, wINSS, wCSLL, wPIS, wCOFINS;
  if (wCurto) {
    wTipoP = C(33, 1);
    P = C(35, 14);
    wTipoT = C(50, 1);
    T = C(52, 14);
    wNumero = C(9, 15);
    wData = C(67, 10);
    wValor = C(78, 18);
    wSituacao = C(97, 1);
    wObs = C(99, 100);
  } else {
    wTipoP = C(4, 1);
    P = C(6, 14);
    wNumero = C(23, 18);
    wCodigo = Longo(42, 42, w788 ? 40 : 16);
    wData = Longo(83, 59, 10);
    wTipoT = Longo(103, 79, 1);
    T = Longo(105, 81, 14);
    wValor = Longo(120, 96, 18);
    wIR = Longo(158, 134, 18);
    wINSS = Longo(177, 153, 18);
    wCSLL = Longo(196, 172, 18);
    wSituacao = Longo(215, 191, 1);
    wObs = Longo(217, 193, 250);
    wPIS = wCurto788 ? C(468, 18) : Longo(730, 706, 18);
    wCOFINS = wCurto788 ? C(487, 18) : Longo(749, 725, 18);
  }
  FNotaAtual = Trim(wNumero);

  // Company and side.
  const std::string wEmp = SoNumeros(FCNPJEmpresa);
  auto MensagemLinha = [&] {
    const std::string m = MsgParteNaoPertenceNFSe("A linha '" + std::to_string(prIndice + 1) + "'", "\r CNPJ do prestador: ") +
                          Formatado(P) + ".\r CNPJ do tomador: " + Formatado(T) + ".\r CNPJ da empresa selecionada: " +
                          Formatado(wEmp) + ".";
    if (std::find(FListaIncons.begin(), FListaIncons.end(), m) == FListaIncons.end()) {
      AddMensagemRecusa(m);
      FListaIncons.push_back("");
    }
  };
  bool wPrestada = false, wTomada = false;
  if (!wCurto) {
    if (wEmp.size() == 11) {
      wPrestada = RightStr(Trim(P), 11) == wEmp;
      wTomada = !wPrestada && RightStr(Trim(T), 11) == wEmp;
      if (!wPrestada && !wTomada) {
        AddMensagemRecusa(MsgArquivoLidoNaoPertenceNFSe(FArquivoAtual, "\r CNPJ do prestador no arquivo: ") +
                               Formatado(P) + ".\r CNPJ do tomador no arquivo: " + Formatado(T) +
                               ".\r CNPJ da empresa selecionada: " + Formatado(wEmp) + ".");
        return;
      }
    } else {
      // A note naming neither side is left out alone; the file is told when none names the company.
      TTipoNota wTipo = tnNaoPertence;
      if (!fIsCNPJCPFArquivoValido(P, T, wTipo, true)) {
        if (FPrestadorOutro.empty() && FTomadorOutro.empty()) {
          FPrestadorOutro = P;
          FTomadorOutro = T;
        }
        return;
      }
      FDaEmpresaNoArquivo = true;
      wPrestada = wTipo == tnEmitida;
      wTomada = wTipo == tnRecebida;
    }
  } else if (TP_Lan == "E") {
    wPrestada = true;
    if (Copy(L, 4, 1) != "1" || !EhDaEmpresa(P, wEmp)) {
      MensagemLinha();
      return;
    }
  } else if (TP_Lan == "R") {
    wTomada = true;
    if (Copy(L, 4, 1) != "2" || !EhDaEmpresa(T, wEmp)) {
      MensagemLinha();
      return;
    }
  }
  if ((TP_Lan == "E" && !wPrestada) || (TP_Lan == "R" && !wTomada)) {
    MensagemLinha();
    return;
  }

  // Values read before the note is added: a record that does not convert adds nothing.
  const std::string wSit = Trim(wSituacao);
  const bool wCancelada = wSit == "C";
  Currency wContabil, vIR, vINSS, vCSLL, vPIS, vCOFINS;
  if (!wCancelada) wContabil = fValor("valor contábil", wValor);
  if (!wCancelada && !wCurto) {
    vIR = fValor("IRRF", wIR);
    vINSS = fValor("INSS", wINSS);
    vCSLL = fValor("CSLL", wCSLL);
    if (!Trim(wPIS).empty()) vPIS = fValor("PIS", wPIS);
    if (!Trim(wCOFINS).empty()) vCOFINS = fValor("COFINS", wCOFINS);
  }

  ++wChaveTXT;
  prValido = true;
  wEhNotaCancelada = wCancelada;
  TNF_SERV n;
  n.wESpecie = FEspecie;
  n.wCFOP = "5.124-999";
  n.wCodCidNota = "0";
  n.wCondicao = FCondPag.empty() ? "V" : FCondPag.substr(0, 1);
  n.wSerie = FSerie;
  n.wProduto = Trim(FProduto);
  n.wTipoLancISSQN = n.wTipoLancSP = wPrestada ? "E" : "R";
  n.wTipoDoc = wCurto ? PadLeft(Trim(C(6, 2)), 2, '0') : (FCodIBGE == 4317202 ? "12" : "13");
  n.wNrDocInicial = n.wNrDocFinal = RightStr(Trim(wNumero), 15);
  n.wChaveNFSe = wCurto ? std::string() : RightStr(Trim(wCodigo), 60);
  n.wDtEmissao = LeDataCampo("data de emissão", wData, fdDiaMesAno);
  n.wObservacao = Trim(wObs);
  n.wTipoObs = "F";
  n.wSitDocumento = n.wSitTrib = wSit;
  n.wSitucaoSped = wCancelada ? "02" : "00";
  n.wIdCliente = DocumentoTXT(wTipoT, T);
  n.wFornecedor = DocumentoTXT(wTipoP, P);
  if (DocumentoVazio(n.wIdCliente)) n.wIdCliente = ID_Cliente;
  n.wVlrContabil = wContabil;
  n.wValorIRRF = vIR;
  n.wVlrINSS = vINSS;
  n.wVlrCSLLRet = vCSLL;
  n.wVlrPISRet = vPIS;
  n.wVlrCofinsRet = vCOFINS;
  LeRegistroNota(ChaveIPM(wChaveTXT), std::move(n));
}

void TObjNFSEImport_IPM::pTrataRegistro20(std::string L, TListaNotasNFSe& /*prNotas*/) {
  TNF_SERV* n = NotaDoRegistro();
  if (!n) return;
  FNotaAtual = n->wNrDocInicial;
  if (DocumentoVazio(n->wIdCliente)) n->wIdCliente = ID_Cliente;
  const std::string wPos4 = Copy(L, 4, 1);
  const bool wCurto = wPos4 == "1" || wPos4 == "2";
  if (!wCurto) L = ReparaTamanho(L, {378});
  auto C = [&L](int prPos, int prTam) { return Copy(L, prPos, prTam); };
  const std::string wCodigo = wCurto ? C(67, 7) : C(42, 7);
  const std::string wAliq = wCurto ? C(75, 6) : C(50, 6);
  const std::string wBase = wCurto ? C(82, 18) : C(311, 18);
  const std::string wRetido = wCurto ? C(120, 18) : C(349, 18);
  const std::string wCidade = wCurto ? C(139, 7) : C(368, 8);
  const std::string wSituacao = wCurto ? C(147, 2) : C(308, 2);
  const std::string wObra = wCurto ? C(150, 1) : C(377, 1);

  // Values first: a line that does not convert changes nothing.
  Currency vBase, vAliq, vRetido, vDeducoes;
  if (!wEhNotaCancelada) {
    vBase = fValor("base do ISS", wBase);
    vAliq = AliquotaPercentual("alíquota do ISS", fValor("alíquota do ISS", wAliq), faPercentual);
    vRetido = fValor("ISS retido", wRetido);
  }
  if (!wCurto) vDeducoes = fValor("deduções", C(330, 18));

  n->wCodAtvSer = Trim(SoNumeros(wCodigo));
  if (!wEhNotaCancelada) {
    if (n->wAliqISSQN == Currency()) n->wAliqISSQN = vAliq;
    n->wBaseISSQN += vBase;
    n->wValorISSQN += TNumeric_KVT::GetArredondaPercentual(vBase, vAliq, 2);
    n->wVlrISSRet += vRetido;
  }
  n->wSituacaoISS = Trim(wSituacao);
  if (!wCurto) n->wVlrDescontoTotal = vDeducoes;
  const Currency wDif = n->wVlrContabil - n->wBaseISSQN;
  (FLancarIsentas ? n->wVlrIsentas : n->wVlrOutras) = wDif;
  if (n->wVlrIsentas < Currency()) n->wVlrIsentas = Currency();
  if (n->wVlrOutras < Currency()) n->wVlrOutras = Currency();
  n->wCodCidNota = std::to_string(StrToIntDef(Trim(wCidade), 0));
  if (n->wCodCidNota.size() != 7 && FOnTrataCidade) {
    std::string wRetorno = "0";
    n->wCodCidNota = FOnTrataCidade("", "", n->wCodCidNota, wRetorno);
  }
  // The construction-work flag is read in every layout that carries it.
  n->wConstCivil = UpperCase(Trim(wObra)) == "S" ? "Sim" : "Não";
}

void TObjNFSEImport_IPM::pTrataRegistro30(std::string L, TListaNotasNFSe& /*prNotas*/, TListaPessoasNFSe& prPessoas) {
  TNF_SERV* n = NotaDoRegistro();
  if (!n) return;
  FNotaAtual = n->wNrDocInicial;
  L = ReparaTamanho(L, {282});
  auto C = [&L](int prPos, int prTam) { return Copy(L, prPos, prTam); };
  const bool wEstreito =
      VazioOuDigitos(C(103, 6), false) && VazioOuDigitos(C(186, 8), false) && VazioOuDigitos(C(195, 12), true);
  auto F = [&](int prEstreito, int prLargo, int prTamEstreito, int prTamLargo) {
    return wEstreito ? C(prEstreito, prTamEstreito) : C(prLargo, prTamLargo);
  };
  const std::string wTipo = UpperCase(Trim(C(4, 1)));
  std::string wChave = wTipo == "J" || wTipo == "0" ? C(6, 14) : RightStr(Trim(C(6, 14)), 11);
  if (DocumentoVazio(wChave)) wChave = ID_Cliente;
  TCLIENTES_FORNECEDORES& p = prPessoas.Obtem(wChave);
  const TCLIENTES_FORNECEDORES wAnterior = p;  // what an earlier note or file of the run gave
  p.bdPARTICIPANTE = p.bdCNPJCPF = wChave;
  p.bdTIPOPESSOA = Length(wChave) == 14 ? 0 : 1;
  if (n->wTipoLancISSQN == "E")
    p.bdEHCLIENTE = true;
  else
    p.bdEHFORNECEDOR = true;
  // The name field is filled with blanks to its width: kept trimmed, the short name its first 20.
  p.bdNOME = Trim(F(21, 21, 40, 100));
  p.bdAPELIDO = Copy(p.bdNOME, 1, 20);
  p.bdENDERECO = Trim(F(62, 122, 40, 40)) + "," + Trim(F(103, 163, 6, 8));
  p.bdCOMPLEMENTO = Trim(F(110, 172, 20, 20));
  p.bdBAIRRO = Trim(F(131, 193, 20, 20));
  p.bdNOMCID = Trim(F(152, 214, 30, 30));
  p.bdUF = Trim(F(183, 245, 2, 2));
  p.bdCEP = Trim(F(186, 248, 8, 8));
  p.bdFONE = Trim(F(195, 257, 12, 12));
  p.bdFAX = Trim(F(208, 270, 12, 12));
  p.bdPAIS = "Brasil";
  p.bdIE = "ISENTO";
  p.bdENQFEDERAL = "2";
  p.CompletaCom(wAnterior);
  n->wUFNota = n->wUFForneceddor = p.bdUF;
}

namespace uObjNFSeImport_IPM_ {
const bool gRegistro = (RegisterComponentClass<TObjNFSEImport_IPM>(), true);
}  // namespace uObjNFSeImport_IPM_

}  // namespace escrita
